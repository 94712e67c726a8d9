/*
 * Runs a tap in a fixed order: sound, animation state, then one effect copy at the instrument's
 * position. A missing sound or animator does not stop the steps after it.
 */
#include "playroom/InstrumentTap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/Looks.h"

namespace kp {

void InstrumentTap::Tap(GameObject& instrument, const Ref<GameObject>& ani, const Ref<AudioSource>& audio,
                        const TemplateRef& effect, const Ref<GameObject>& parent, std::string_view tapState) {
    if (audio) audio->Play();
    Looks::PlayState(ani.get(), tapState);
    if (!effect) return;
    GameObject* copy = Instantiate(effect, instrument.transform()->position(), Quaternion::Identity());
    if (!copy) return;
    if (parent) copy->transform()->SetParent(parent->transform(), true);
    // Set last, so the copy's local scale is 1 under its new parent, whatever SetParent did to it.
    copy->transform()->SetLocalScale({1, 1, 1});
}

void InstrumentTap::Idle(const Ref<GameObject>& ani, std::string_view idleState) {
    Looks::PlayState(ani.get(), idleState);
}

}  // namespace kp
