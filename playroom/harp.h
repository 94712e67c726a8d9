// playroom: the harp of the music room, a tap instrument.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class harp : public Behaviour {
    KP_CLASS(harp)
public:
    Ref<GameObject> harp_ani;  // its own animation state machine, taken before the first frame
    Ref<AudioSource> audio;    // its own, taken before the first frame
    TemplateRef effect;
    Ref<GameObject> harp_parent;  // the effect copies' parent

    // Sounds, plays "harprung" and throws an effect.
    void Hand();
    // Plays "harp_idle"; bound to the end of the tap animation.
    void Hand_Idle();

    void Start() override;
};

}  // namespace kp
