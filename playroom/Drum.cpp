/*
 * Plays the drum through the shared InstrumentTap helper: Start takes the object's own animation
 * and audio source, which a tap then uses, so Start has to run before the first tap.
 */
#include "playroom/Drum.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/InstrumentTap.h"

namespace kp {

const ClassInfo& Drum::StaticClass() {
    static const ClassInfo info("Drum", {KP_OP(Drum, Drum_tap), KP_OP(Drum, Drum_Idle)});
    return info;
}

void Drum::Start() {
    drum_ani = Ref<GameObject>(gameObject());
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void Drum::Drum_tap() { InstrumentTap::Tap(*gameObject(), drum_ani, audio, effect, harp_parent, "Drum_ani"); }

void Drum::Drum_Idle() { InstrumentTap::Idle(drum_ani, "Drum_idle"); }

}  // namespace kp
