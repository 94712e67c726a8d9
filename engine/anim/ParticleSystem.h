#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"
#include "engine/render/Drawable.h"

namespace kp {

class RandomGenerator;

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 0;
};

struct Particle {
    Vector3 position{};  // world units
    Vector3 velocity{};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color{};
    float phase = 0.f;  // twinkle: where in its flicker the particle starts, 0..1
};

// Where a particle's flight points. Cone: a random direction within spreadAngle. The outlines
// spread each burst's particles evenly along them (ring: a circle, heart, star: five points),
// so the burst draws that shape as it grows; they are turned by directionAngle - 90 (90 is
// upright) and scale startSpeed, the outline's widest point flying at startSpeed.
enum class ParticleShape { Cone, Ring, Heart, Star };

// A simple emitter: particles start at the object's world position (plus a random point in a
// circle of `shapeRadius`), fly off in a direction within `spreadAngle` degrees around
// `directionAngle` (or along an outline, see ParticleShape), slow down by `drag`, fall with
// `gravityModifier` times 9.81 units/s² and die after their lifetime. While the emitter moves,
// the particles its rate emits in a step are spread along the way it went. Random draws come from the world's seeded
// generator, so a run is repeatable. Activating the object plays it when playOnAwake is set; an inactive or disabled
// system is frozen.
class ParticleSystem : public Behaviour, public Drawable {
    KP_CLASS(ParticleSystem)
public:
    Color startColor{1, 1, 1, 1};
    float startSize = 0.2f;     // world units across
    float startSpeed = 5.f;     // world units per second
    float startLifetime = 1.f;  // seconds
    float emissionRate = 10.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float duration = 1.f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    float directionAngle = 90.f;  // degrees, 0 = +x, 90 = up
    float spreadAngle = 30.f;     // degrees, the full width of the cone
    float shapeRadius = 0.f;
    ParticleShape shape = ParticleShape::Cone;
    // 0..1: each particle's speed (lifetime) is drawn between (1 - r) times startSpeed
    // (startLifetime) and startSpeed (startLifetime).
    float startSpeedRandomness = 0.f;
    float startLifetimeRandomness = 0.f;
    std::vector<Color> startColors;  // when set, each particle takes one of them at random
    float drag = 0.f;                // share of the speed lost per second (a willow's droop)
    bool twinkle = false;            // particles flicker bright and dim, each at its own phase
    bool unscaledTime = false;       // runs on real time, also while the game is paused
    bool fadeOut = true;             // alpha goes to 0 over each particle's life
    float fadeFrom = 0.f;            // share of the life (0..1) spent at full alpha before the fade
    std::string sprite;              // drawn as this picture, or as a circle when empty
    int sortingLayerID = 0;          // see SortingLayer
    int sortingOrder = 0;

    // Play, Stop and Clear also reach the systems on active objects below this one, so an
    // effect built from several emitters starts and stops as one.
    // Starts emitting from the start of a cycle; a system already playing goes on unchanged.
    void Play();
    // Stops emitting; particles already out live out their lifetime.
    void Stop();
    // Removes every particle (emission goes on if playing).
    void Clear();
    // Emits `count` particles at once.
    void Emit(int count);
    // Emitting, or a finished non-looping cycle whose particles are still alive.
    bool isPlaying() const { return playing_ || (finished_ && !particles_.empty()); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    // Advances by `dt` game seconds. Called by AnimModule.
    void Step(float dt);
    void Draw(DrawContext& context) override;

    void OnEnable() override;

private:
    template <class F>
    void WithChildren(F&& f);
    void PlaySelf();
    // `even`: the particles of one burst, spread evenly along the shape's outline. `moving`:
    // spread along the way the emitter went during this step, so a moving one leaves an
    // unbroken trail.
    void EmitUpTo(RandomGenerator& rng, int count, bool even = false, bool moving = false);
    void EmitOne(RandomGenerator& rng, float along, Vector3 origin);
    Vector3 Direction(RandomGenerator& rng, float along) const;
    void EmitOver(float from, float to);
    void Age(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool finished_ = false;
    float cycleTime_ = 0.f;
    float emitCarry_ = 0.f;  // fraction of a particle owed by the rate
    Vector3 stepFrom_{};     // where the emitter was at the previous step
    Vector3 lastOrigin_{};
    bool hasLastOrigin_ = false;
    friend class AnimModule;
    bool registered_ = false;
};

}  // namespace kp
