// playroom: the rock guitar of the music room, a tap instrument.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class Music_Rock : public Behaviour {
    KP_CLASS(Music_Rock)
public:
    Ref<GameObject> rock_ani;  // its own animation state machine, taken before the first frame
    Ref<AudioSource> audio;    // its own, taken before the first frame
    TemplateRef effect;
    Ref<GameObject> harp_parent;  // the effect copies' parent

    // Sounds, plays "music_rock" and throws an effect.
    void Rock_tap();
    // Plays "rock_idle"; bound to the end of the tap animation.
    void Rock_Idle();

    void Start() override;
};

}  // namespace kp
