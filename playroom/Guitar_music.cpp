/*
 * Hands the guitar's tap and idle operations to InstrumentTap with its own state names, after
 * Start has taken the object itself as animation target along with its audio source.
 */
#include "playroom/Guitar_music.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/InstrumentTap.h"

namespace kp {

const ClassInfo& Guitar_music::StaticClass() {
    static const ClassInfo info("Guitar_music",
                                {KP_OP(Guitar_music, dayGuitar_tap), KP_OP(Guitar_music, dayGuitar_Idle)});
    return info;
}

void Guitar_music::Start() {
    guitar_ani = Ref<GameObject>(gameObject());
    // Without an audio source this stays empty and InstrumentTap::Tap skips the sound.
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void Guitar_music::dayGuitar_tap() {
    InstrumentTap::Tap(*gameObject(), guitar_ani, audio, effect, guitar_parent, "day_guitar");
}

void Guitar_music::dayGuitar_Idle() { InstrumentTap::Idle(guitar_ani, "day_idle"); }

}  // namespace kp
