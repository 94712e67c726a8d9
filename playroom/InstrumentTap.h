// playroom: what the four tap instruments share: a tap restarts the instrument's sound, plays its
// tap state and throws an effect; the end of the tap animation plays the idle state.
#pragma once
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class InstrumentTap {
public:
    static void Tap(GameObject& instrument, const Ref<GameObject>& ani, const Ref<AudioSource>& audio,
                    const TemplateRef& effect, const Ref<GameObject>& parent, std::string_view tapState);
    static void Idle(const Ref<GameObject>& ani, std::string_view idleState);
};

}  // namespace kp
