#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.h"
#include "engine/anim/ScreenPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayer.h"

namespace kp {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.01f;
// A looping cycle far shorter than a frame stops repeating after this many cycles in one step.
constexpr int kMaxCyclesPerStep = 100;
}  // namespace

const ClassInfo& ParticleSystem::StaticClass() {
    static const ClassInfo info("ParticleSystem", {
                                                      kp::Op("Play", &ParticleSystem::Play),
                                                      kp::Op("Stop", &ParticleSystem::Stop),
                                                      kp::Op("Clear", &ParticleSystem::Clear),
                                                      kp::Op("Emit", &ParticleSystem::Emit),
                                                  });
    return info;
}

template <class F>
void ParticleSystem::WithChildren(F&& f) {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true))
        if (p == this || p->gameObject()->activeInHierarchy()) f(*p);
}

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    finished_ = false;
    cycleTime_ = 0.f;
    emitCarry_ = 0.f;
}

void ParticleSystem::Play() {
    WithChildren([](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop() {
    WithChildren([](ParticleSystem& p) {
        p.playing_ = false;
        p.finished_ = false;
    });
}

void ParticleSystem::Clear() {
    WithChildren([](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { EmitUpTo(gameObject()->world().random(), count); }

// Only as many as maxParticles leaves room for: a huge count costs nothing.
void ParticleSystem::EmitUpTo(RandomGenerator& rng, int count) {
    const int cap = std::max(0, maxParticles);
    const int room = cap - std::min(static_cast<int>(particles_.size()), cap);
    for (int i = 0, n = std::min(count, room); i < n; ++i) EmitOne(rng);
}

void ParticleSystem::EmitOne(RandomGenerator& rng) {
    Particle p;
    Vector3 origin = transform()->position();
    if (shapeRadius > 0.f) {
        float a = rng.Range(0.f, 2.f * Mathf::PI);
        float r = shapeRadius * std::sqrt(rng.Value());
        origin += Vector3{std::cos(a) * r, std::sin(a) * r, 0.f};
    }
    float half = spreadAngle * 0.5f;
    float angle = (directionAngle + transform()->eulerAngles().z + rng.Range(-half, half)) * Mathf::Deg2Rad;
    p.position = origin;
    p.velocity = Vector3{std::cos(angle), std::sin(angle), 0.f} * startSpeed;
    p.lifetime = std::max(0.f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
    Vector3 fall{0.f, -kGravity * gravityModifier * dt, 0.f};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
}

// Emits what the rate and the bursts owe for cycle time [from, to).
void ParticleSystem::EmitOver(float from, float to) {
    RandomGenerator& rng = gameObject()->world().random();
    if (emissionRate > 0.f && std::isfinite(emissionRate)) {
        emitCarry_ += (to - from) * emissionRate;
        int n = static_cast<int>(std::min(emitCarry_, static_cast<float>(std::max(0, maxParticles))));
        emitCarry_ -= static_cast<float>(n);
        emitCarry_ = std::min(emitCarry_, 1.f);
        EmitUpTo(rng, n);
    }
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) EmitUpTo(rng, b.count);
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    Age(dt);
    if (!playing_) return;
    const float d = std::max(duration, kMinDuration);
    float from = cycleTime_;
    float to = from + dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
        EmitOver(from, std::min(to, d));
        if (to < d) {
            cycleTime_ = to;
            return;
        }
        if (!loop) {
            playing_ = false;
            finished_ = true;
            cycleTime_ = d;
            return;
        }
        to -= d;
        from = 0.f;
    }
    cycleTime_ = 0.f;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    ScreenPlacement place(context);
    const int layer = SortingLayer::GetLayerValueFromID(sortingLayerID);
    for (const Particle& p : particles_) {
        DrawItem& item = context.Emit(sprite.empty() ? DrawKind::Circle : DrawKind::Sprite);
        item.sprite = sprite;
        item.rect = place.Box(p.position, {p.size, p.size});
        item.color = p.color;
        if (fadeOut && p.lifetime > 0.f) item.color.a *= Mathf::Clamp01(1.f - p.age / p.lifetime);
        item.layer = layer;
        item.order = sortingOrder;
    }
}

void ParticleSystem::OnEnable() {
    if (!registered_) gameObject()->world().Get<AnimModule>().Add(this);
    if (!playOnAwake) return;
    playing_ = false;
    particles_.clear();
    PlaySelf();
}

}  // namespace kp
