/*
 * Fades the sky between dusk and night depending on whether firework effects are live. Update
 * moves one darkness value towards 1 or 0, and Paint applies it to the camera's background and the
 * stars' alpha.
 */
#include "minigames/fireworks/Night_Sky.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/fireworks/Firework_Effect.h"

namespace kp {

const ClassInfo& Night_Sky::StaticClass() {
    static const ClassInfo info("Night_Sky");
    return info;
}

// Every opening starts at dusk.
void Night_Sky::OnEnable() {
    darkness_ = 0.f;
    Paint();
}

// A fade time of zero or less jumps to the end value at once. With darkenSeconds at 0.4, a frame
// of 0.04 s adds 0.1.
void Night_Sky::Update() {
    const float dt = Time::deltaTime();
    if (Firework_Effect::Live() > 0)
        darkness_ = std::min(1.f, darkness_ + (darkenSeconds > 0.f ? dt / darkenSeconds : 1.f));
    else
        darkness_ = std::max(0.f, darkness_ - (lightenSeconds > 0.f ? dt / lightenSeconds : 1.f));
    Paint();
}

void Night_Sky::Paint() {
    if (Camera* camera = sky.get()) camera->backgroundColor = Color::Lerp(dusk, night, darkness_);
    for (const Ref<SpriteRenderer>& star : stars)
        if (star) star->color.a = darkness_;
}

}  // namespace kp
