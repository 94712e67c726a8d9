// playroom: the piano keyboard: a key sinks while held, plays its note over the others and
// throws a pooled effect.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class Piano_Control : public Behaviour {
    KP_CLASS(Piano_Control)
public:
    // The live keyboard, set when created.
    static RunStatic<Ref<Piano_Control>> Instance;

    static constexpr float kRestHeight = 153.f;
    static constexpr float kPressedHeight = 130.f;

    std::vector<ClipPtr> audio_tap;    // one note per key
    Ref<AudioSource> audio;            // its own, taken before the first frame
    std::vector<Ref<GameObject>> btn;  // the keys (images)
    TemplateRef piano_tap;
    Ref<GameObject> piano_note;  // shown at the first key press and left shown

    void Tap_Down(int i);
    void Tap_Up(int i);
    void Play_Sound(int i);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameObject* Key(int i, const char* what) const;
};

}  // namespace kp
