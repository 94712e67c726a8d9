// playroom: the drum of the music room, a tap instrument.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class Drum : public Behaviour {
    KP_CLASS(Drum)
public:
    Ref<GameObject> drum_ani;  // its own animation state machine, taken before the first frame
    Ref<AudioSource> audio;    // its own, taken before the first frame
    TemplateRef effect;
    Ref<GameObject> harp_parent;  // the effect copies' parent

    // Sounds, plays "Drum_ani" and throws an effect.
    void Drum_tap();
    // Plays "Drum_idle"; bound to the end of the tap animation.
    void Drum_Idle();

    void Start() override;
};

}  // namespace kp
