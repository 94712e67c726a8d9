#include "minigames/fireworks/Firework_Effect.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace kp {

RunStatic<int> Firework_Effect::live_;

const ClassInfo& Firework_Effect::StaticClass() {
    static const ClassInfo info("Firework_Effect", {KP_OP(Firework_Effect, Return)});
    return info;
}

int Firework_Effect::Live() { return live_.get(); }

void Firework_Effect::OnEnable() {
    ++live_.get();
    // Shown again with its scene before its time was up: it plays on to its old end.
    if (IsInvoking("Return")) return;
    launchedAt_ = gameObject()->world().time();
    risen_ = false;
    if (!palettes.empty()) {
        const auto& palette = palettes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(palettes.size())))];
        for (const Ref<ParticleSystem>& ps : tinted)
            if (ps) ps->startColors = palette;
    }
    PlaceRocket();
    Invoke("Return", length);
}

void Firework_Effect::OnDisable() { live_.get() = std::max(0, live_.get() - 1); }

void Firework_Effect::Update() { PlaceRocket(); }

void Firework_Effect::PlaceRocket() {
    if (!rocket) return;
    const float t = rise > 0.f ? static_cast<float>(gameObject()->world().time() - launchedAt_) / rise : 1.f;
    if (risen_) return;
    rocket->transform()->SetLocalPosition({0.f, -riseFrom * (1.f - Mathf::Clamp01(t)), 0.f});
    if (t < 1.f) return;
    risen_ = true;
    rocket->Stop();  // its trail fades out on its own
}

// As the pool's DestroyObject with no wait: deactivated, the copy is free for the next launch.
// The effect does it itself, so that a pool sitting in a hidden scene cannot keep it out.
void Firework_Effect::Return() { gameObject()->SetActive(false); }

}  // namespace kp
