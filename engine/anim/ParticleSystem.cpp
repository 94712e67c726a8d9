/*
 * Simulates and draws a particle emitter. Step ages the live particles, then, while playing,
 * splits the elapsed time into emission cycles and passes each stretch to EmitOver, which turns
 * the rate and the bursts into particles through EmitUpTo and EmitOne. Draw only reads the
 * particles and emits one draw item for each. All emission draws from the world's generator, so
 * the number and order of random draws affect repeatability.
 */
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
// Step subtracts the duration once per cycle, so it must be above zero for the time to run down.
constexpr float kMinDuration = 0.01f;
// A looping cycle far shorter than a frame stops repeating after this many cycles in one step.
constexpr int kMaxCyclesPerStep = 100;
constexpr float kTwinklesPerSecond = 7.f;
constexpr float kTwinkleDim = 0.2f;  // alpha share of a twinkling particle in its dim half
constexpr float kStarInner = 0.42f;  // a star's inner corners, as a share of its points

// Alpha at `life` (0..1 of a particle's lifetime): full until `from`, then down to 0.
float Fade(float life, float from) {
    from = Mathf::Clamp01(from);
    if (life <= from) return 1.f;
    // With from 0.5, life 0.75 gives 0.25 / 0.5 = 0.5. A from of 1 would divide by zero, so it
    // drops straight to 0.
    return from < 1.f ? Mathf::Clamp01((1.f - life) / (1.f - from)) : 0.f;
}

// A point of the outline at `along` (0..1 around it), upright, the farthest point about 1 away.
Vector2 Outline(ParticleShape shape, float along) {
    const float t = along * 2.f * Mathf::PI;
    switch (shape) {
        case ParticleShape::Heart: {
            const float s = std::sin(t);
            // At along 0 this is the notch between the lobes, (5 + 3) / 17 = 0.47 up; at 0.5 it is
            // the tip, (-17 + 3) / 17 = -0.82.
            const float y = 13.f * std::cos(t) - 5.f * std::cos(2.f * t) - 2.f * std::cos(3.f * t) - std::cos(4.f * t);
            return Vector2{s * s * s * 16.f, y + 3.f} / 17.f;  // centred between its lobes and its tip
        }
        case ParticleShape::Star: {
            // The star has ten straight edges between alternating points and inner corners,
            // starting at the top. An along of 0.25 gives edge 2.5, halfway between corner 2, a
            // point, and corner 3, an inner one. The remainder folds an along of 1 back to the
            // first edge.
            const float edge = along * 10.f;
            const int k = static_cast<int>(std::floor(edge)) % 10;
            auto corner = [](int i) {
                const float a = (90.f + 36.f * static_cast<float>(i)) * Mathf::Deg2Rad;
                const float r = i % 2 == 0 ? 1.f : kStarInner;
                return Vector2{std::cos(a) * r, std::sin(a) * r};
            };
            const Vector2 a = corner(k), b = corner(k + 1);
            return a + (b - a) * (edge - std::floor(edge));
        }
        // Both use the plain circle below, though Direction handles Cone itself and does not ask
        // for its outline.
        case ParticleShape::Ring:
        case ParticleShape::Cone: break;
    }
    return {std::cos(t), std::sin(t)};
}
}  // namespace

const ClassInfo& ParticleSystem::StaticClass() {
    static const ClassInfo info("ParticleSystem", {
                                                      KP_OP(ParticleSystem, Play),
                                                      KP_OP(ParticleSystem, Stop),
                                                      KP_OP(ParticleSystem, Clear),
                                                      KP_OP(ParticleSystem, Emit),
                                                  });
    return info;
}

template <class F>
void ParticleSystem::WithChildren(F&& f) {
    // Inactive objects are included in the search so that this system is reached even when its own
    // object is inactive; the test below then skips other systems on inactive objects.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true))
        if (p == this || p->gameObject()->activeInHierarchy()) f(*p);
}

// Restarts the cycle and the carried fraction but leaves live particles alone.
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
        // Clearing this too makes isPlaying false at once, even while particles are still alive.
        p.finished_ = false;
    });
}

void ParticleSystem::Clear() {
    WithChildren([](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { EmitUpTo(gameObject()->world().random(), count); }

// Only as many as maxParticles leaves room for: a huge count costs nothing.
void ParticleSystem::EmitUpTo(RandomGenerator& rng, int count, bool even, bool moving) {
    const int cap = std::max(0, maxParticles);
    // With a cap of 100 and 95 alive there is room for 5. The inner min gives 0, not a negative
    // room, when maxParticles was lowered below the live count.
    const int room = cap - std::min(static_cast<int>(particles_.size()), cap);
    const int n = std::min(count, room);
    const Vector3 here = transform()->position();
    for (int i = 0; i < n; ++i) {
        // For four particles the shares are 0.25, 0.5, 0.75 and 1, so the last one starts at the
        // emitter's present position.
        const float share = (static_cast<float>(i) + 1.f) / static_cast<float>(n);
        float along = -1.f;  // drawn at random when the shape has an outline
        // Uses the middle of equal parts: 0.125, 0.375, 0.625 and 0.875 for four. Dividing by n
        // rather than count lets a burst cut short by the cap still go round the whole outline.
        if (even) along = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        EmitOne(rng, along, moving ? stepFrom_ + (here - stepFrom_) * share : here);
    }
}

// The length of the result scales the speed: 1 for a cone or ring, varying along a heart or star.
// A negative along asks for a random point of the outline.
Vector3 ParticleSystem::Direction(RandomGenerator& rng, float along) const {
    const float turn = transform()->eulerAngles().z;
    if (shape == ParticleShape::Cone) {
        // A spreadAngle of 30 around a directionAngle of 90 gives directions from 75 to 105
        // degrees, before the object's own rotation is added.
        const float half = spreadAngle * 0.5f;
        const float angle = (directionAngle + turn + rng.Range(-half, half)) * Mathf::Deg2Rad;
        return {std::cos(angle), std::sin(angle), 0.f};
    }
    if (along < 0.f) along = rng.Value();
    const Vector2 p = Outline(shape, std::fmod(along, 1.f));
    // Outlines are defined upright, so a directionAngle of 90 must add no turn.
    const float a = (directionAngle - 90.f + turn) * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, 0.f};
}

// Draws beyond the cone's own happen only for the features in use, so a seed keeps giving
// the same particles to systems that do not use them.
void ParticleSystem::EmitOne(RandomGenerator& rng, float along, Vector3 origin) {
    Particle p;
    if (shapeRadius > 0.f) {
        float a = rng.Range(0.f, 2.f * Mathf::PI);
        // The square root spreads points evenly over the circle's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area. Without it they would crowd the
        // centre.
        float r = shapeRadius * std::sqrt(rng.Value());
        origin += Vector3{std::cos(a) * r, std::sin(a) * r, 0.f};
    }
    p.position = origin;
    float speed = startSpeed;
    if (startSpeedRandomness > 0.f) speed *= 1.f - Mathf::Clamp01(startSpeedRandomness) * rng.Value();
    p.velocity = Direction(rng, along) * speed;
    p.lifetime = std::max(0.f, startLifetime);
    if (startLifetimeRandomness > 0.f) p.lifetime *= 1.f - Mathf::Clamp01(startLifetimeRandomness) * rng.Value();
    p.size = startSize;
    p.color = startColor;
    if (!startColors.empty())
        p.color = startColors[static_cast<std::size_t>(rng.Range(0, static_cast<int>(startColors.size())))];
    if (twinkle) p.phase = rng.Value();
    particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
    Vector3 fall{0.f, -kGravity * gravityModifier * dt, 0.f};
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity. The floor at 0 stops a large step from
    // reversing the flight.
    const float keep = drag > 0.f ? std::max(0.f, 1.f - drag * dt) : 1.f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already moves the particle, and
        // drag does not reduce it until the next step.
        p.velocity = p.velocity * keep + fall;
        p.position += p.velocity * dt;
    }
    // Written as a negation so that a NaN age or lifetime also removes the particle.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
}

// Emits what the rate and the bursts owe for cycle time [from, to).
void ParticleSystem::EmitOver(float from, float to) {
    RandomGenerator& rng = gameObject()->world().random();
    if (emissionRate > 0.f && std::isfinite(emissionRate)) {
        // A rate of 10 over 0.25 seconds owes 2.5: two are emitted and 0.5 is carried over.
        // Limiting to maxParticles comes before the cast to keep a huge value out of the int, and
        // the carry is cut to 1 so no backlog builds up.
        emitCarry_ += (to - from) * emissionRate;
        int n = static_cast<int>(std::min(emitCarry_, static_cast<float>(std::max(0, maxParticles))));
        emitCarry_ -= static_cast<float>(n);
        emitCarry_ = std::min(emitCarry_, 1.f);
        EmitUpTo(rng, n, /*even=*/false, /*moving=*/true);
    }
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) EmitUpTo(rng, b.count, /*even=*/true);
}

void ParticleSystem::Step(float dt) {
    // The negated test rejects NaN as well as zero and negative steps.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    const Vector3 here = transform()->position();
    // Recorded even while not playing, so an emitter that starts after being moved does not trail
    // from an old position.
    stepFrom_ = hasLastOrigin_ ? lastOrigin_ : here;
    lastOrigin_ = here;
    hasLastOrigin_ = true;
    // Ageing comes before emission, so new particles do not move until the next step.
    Age(dt);
    if (!playing_) return;
    const float d = std::max(duration, kMinDuration);
    float from = cycleTime_;
    float to = from + dt;
    // Looping with duration 1, cycle time 0.9 and dt 0.3 emits for 0.9 to 1, then for 0 to 0.2,
    // and leaves the cycle time at 0.2.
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
    // Reached when the cycle limit ran out; the remaining time is dropped and a new cycle begins.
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
        if (fadeOut && p.lifetime > 0.f) item.color.a *= Fade(p.age / p.lifetime, fadeFrom);
        // The particle is dim in the second half of each flicker period, shifted by its phase.
        if (twinkle && Mathf::Repeat(p.age * kTwinklesPerSecond + p.phase, 1.f) >= 0.5f) item.color.a *= kTwinkleDim;
        item.layer = layer;
        item.order = sortingOrder;
    }
}

void ParticleSystem::OnEnable() {
    if (!registered_) gameObject()->world().Get<AnimModule>().Add(this);
    hasLastOrigin_ = false;  // placed anew (a pooled copy): no trail from where it was
    if (!playOnAwake) return;
    // PlaySelf does nothing while playing, so the flag is cleared first to make each activation
    // start a new cycle.
    playing_ = false;
    particles_.clear();
    PlaySelf();
}

}  // namespace kp
