/*
 * Takes its own object and audio source in Start and hands them to the shared InstrumentTap
 * helper, so Start must run before a tap or its return to idle.
 */
#include "playroom/harp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/InstrumentTap.h"

namespace kp {

const ClassInfo& harp::StaticClass() {
    static const ClassInfo info("harp", {KP_OP(harp, Hand), KP_OP(harp, Hand_Idle)});
    return info;
}

void harp::Start() {
    harp_ani = Ref<GameObject>(gameObject());
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void harp::Hand() { InstrumentTap::Tap(*gameObject(), harp_ani, audio, effect, harp_parent, "harprung"); }

void harp::Hand_Idle() { InstrumentTap::Idle(harp_ani, "harp_idle"); }

}  // namespace kp
