/*
 * Passes the rock guitar's object, audio source and state names to InstrumentTap, which does the
 * sound, animation and effect; Start fills the two cached references those calls use.
 */
#include "playroom/Music_Rock.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/InstrumentTap.h"

namespace kp {

const ClassInfo& Music_Rock::StaticClass() {
    static const ClassInfo info("Music_Rock", {KP_OP(Music_Rock, Rock_tap), KP_OP(Music_Rock, Rock_Idle)});
    return info;
}

void Music_Rock::Start() {
    rock_ani = Ref<GameObject>(gameObject());
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void Music_Rock::Rock_tap() { InstrumentTap::Tap(*gameObject(), rock_ani, audio, effect, harp_parent, "music_rock"); }

void Music_Rock::Rock_Idle() { InstrumentTap::Idle(rock_ani, "rock_idle"); }

}  // namespace kp
