// playroom: the guitar of the music room, a tap instrument.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class Guitar_music : public Behaviour {
    KP_CLASS(Guitar_music)
public:
    Ref<GameObject> guitar_ani;  // its own animation state machine, taken before the first frame
    Ref<AudioSource> audio;      // its own, taken before the first frame
    TemplateRef effect;
    Ref<GameObject> guitar_parent;  // the effect copies' parent

    // Sounds, plays "day_guitar" and throws an effect.
    void dayGuitar_tap();
    // Plays "day_idle"; bound to the end of the tap animation.
    void dayGuitar_Idle();

    void Start() override;
};

}  // namespace kp
