/*
 * Drives a particle emitter through whole frames of a test world and checks what it holds and
 * draws: emission by rate, burst and direct call, outline shapes, random ranges, motion, trails
 * and fading. Tests get their emitter from one helper with shared starting values, override the
 * fields they care about, then start it with Play or Emit. Time moves only when a test runs frames
 * or seconds, so a check made straight after a call sees its immediate effect. Results are read
 * from the particle list or from a draw list filled by Draw.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class ParticleSystemTest : public test::WorldTest {
protected:
    // The shared values matter to the numbers below: 50 particles a second living 0.5 s settle at
    // about 25 alive. Whatever a caller sets on the returned system comes after the build scope
    // has closed.
    ParticleSystem* Make(const char* name, bool playOnAwake = false) {
        World::BuildScope scope(*world);  // fields are filled before the system wakes, as content does
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emissionRate = 50.f;
        ps->startLifetime = 0.5f;
        ps->duration = 1.f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsWhilePlayingAndStopLetsParticlesLiveOut) {
    ParticleSystem* ps = Make("smoke");
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Seconds(0.2);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // 50 a second for 0.2 s
    ps->Stop();
    // Stop ends isPlaying at once, even with particles still in the air. A cycle that runs out by
    // itself behaves differently, as the burst test shows.
    EXPECT_FALSE(ps->isPlaying());
    int left = ps->particleCount();
    Frames(1);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), left);
    Seconds(0.6);  // longer than a lifetime
    EXPECT_EQ(ps->particleCount(), 0);

    // Clear removes the live particles without ending emission. The count has to be read before
    // another frame runs, since that frame could emit again.
    ps->Play();
    Seconds(0.1);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BurstOnceWhenActivatedThenTheCycleEnds) {
    ParticleSystem* ps = Make("pop");
    ps->emissionRate = 0.f;
    ps->loop = false;
    ps->duration = 0.3f;
    // The lifetime of 0.5 s outlasts the gap between the bursts, so the counts add up: 12 after
    // the first, 15 after the second at 0.1 s. The last three die at about 0.6 s.
    ps->bursts = {{0.f, 12}, {0.1f, 3}};
    // Set after the system was built, so it does nothing during the next three frames and takes
    // effect only at the reactivation below.
    ps->playOnAwake = true;
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);  // activation plays it
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    Seconds(0.2);
    EXPECT_EQ(ps->particleCount(), 15);
    Seconds(0.2);  // cycle over, particles still alive
    // About 0.4 s in, the 0.3 s cycle has ended but the first burst lives until 0.5 s. That window
    // is where isEmitting is already false while isPlaying still holds.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEmittersBelow) {
    ParticleSystem* firework = Make("firework");
    ParticleSystem* sparks = Make("sparks");
    ParticleSystem* hidden = Make("hidden");
    sparks->transform()->SetParent(firework->transform());
    hidden->transform()->SetParent(firework->transform());
    // An inactive child must be passed over when the parent's Play goes down the hierarchy.
    hidden->gameObject()->SetActive(false);
    firework->Play();
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_FALSE(hidden->isEmitting());
    Seconds(0.2);
    EXPECT_GT(sparks->particleCount(), 0);
    sparks->Stop();  // a child alone leaves its parent going
    EXPECT_TRUE(firework->isEmitting());
    // Sets the stopped child emitting again. Without this the check on sparks after the parent's
    // Stop would pass even if Stop never reached the children.
    firework->Play();
    firework->Stop();
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(firework->isEmitting());
    firework->Clear();
    EXPECT_EQ(sparks->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndTimeScaleZeroFreezes) {
    ParticleSystem* ps = Make("drop");
    ps->startSpeed = 0.f;
    ps->gravityModifier = 1.f;
    // The helper's 0.5 s lifetime would have run out by the time the particle is read, leaving
    // particles()[0] without an element.
    ps->startLifetime = 5.f;
    ps->Emit(1);
    Seconds(0.5);
    float y = ps->particles()[0].position.y;
    // With no start speed only gravity acts: half of 9.81 times 0.5 squared is a fall of about
    // 1.23 units. The tolerance leaves room for the error of stepping frame by frame.
    EXPECT_NEAR(y, -0.5f * 9.81f * 0.25f, 0.1f);
    world->SetTimeScale(0.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndDrawnAsCircles) {
    // Each run has its own world, so the seed is the only difference between two runs. The
    // positions are compared exactly, not within a tolerance.
    auto run = [](std::uint64_t seed) {
        World w(seed);
        auto* ps = GameObject::Create("spark")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->spreadAngle = 360.f;
        ps->Emit(5);
        w.RunFrames(3);
        std::vector<float> xs;
        for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    // The runs above worked in worlds of their own; the fixture's world has to be current again
    // before objects are made in it.
    world->MakeCurrent();

    ParticleSystem* ps = Make("dots");
    ps->startColor = {1, 0, 0, 1};
    ps->startSize = 1.f;
    ps->Emit(2);
    DrawList list;
    DrawContext ctx{.list = list, .source = "dots"};
    ps->Draw(ctx);
    ASSERT_EQ(list.items().size(), 2u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.kind, DrawKind::Circle);
    EXPECT_EQ(item.source, "dots");
    EXPECT_FLOAT_EQ(item.color.r, 1.f);
    // No camera: the default view, 72 pixels a unit on a 720-pixel screen, origin at the centre.
    EXPECT_FLOAT_EQ(item.rect.width, 72.f);
    // No frame has run since Emit, so the particle is still at the origin. The rect starts at its
    // edge: 604 plus half of 72 gives the centre, 640.
    EXPECT_FLOAT_EQ(item.rect.x + item.rect.width / 2, 640.f);
}

TEST_F(ParticleSystemTest, NoWayOfEmittingGoesPastMaxParticles) {
    struct Case {
        const char* what;
        int maxParticles;
        std::function<void(ParticleSystem&)> emit;
        int expected;
    };
    const Case cases[] = {
        {"direct emit", 10, [](ParticleSystem& p) { p.Emit(std::numeric_limits<int>::max()); }, 10},
        {"bursts", 10,
         [](ParticleSystem& p) {
             // Both bursts fall at time zero and ask for 16 together, so the second has to be cut
             // to the two places left under the cap of 10.
             p.bursts = {{0.f, 8}, {0.f, 8}};
             p.Play();
         },
         10},
        {"rate", 10,
         [](ParticleSystem& p) {
             p.emissionRate = 1e6f;
             p.Play();
         },
         10},
        {"negative cap", -3, [](ParticleSystem& p) { p.Emit(5); }, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.what);
        ps->emissionRate = 0.f;
        ps->maxParticles = c.maxParticles;
        // Runs after the common fields are set, because a row may override them, as the rate row
        // does with emissionRate.
        c.emit(*ps);
        Frames(2);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
        // For the first three rows the cap drops to 4 with 10 alive: the surplus is not removed,
        // but Emit adds nothing. The negative cap stays at -3.
        ps->maxParticles = std::min(c.maxParticles, 4);  // below the count: nothing new until they die out
        ps->Emit(3);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

// Angles (degrees, 0..360) of the particles seen from the emitter.
std::vector<float> AnglesOf(const ParticleSystem& ps) {
    // Positions are used as they are, so the emitter must stand at the origin. A particle straight
    // down comes out of atan2 as -90 and is wrapped to 270; sorting then puts neighbours side by
    // side.
    std::vector<float> out;
    for (const Particle& p : ps.particles())
        out.push_back(Mathf::Repeat(std::atan2(p.position.y, p.position.x) * Mathf::Rad2Deg, 360.f));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ParticleSystemTest, OutlineShapesSpreadABurstEvenlyAndKeepTheirShape) {
    // Rate zero and no looping leave the burst as the sole source, so the count is exact, and the
    // 5 s lifetime keeps every particle alive until it is measured.
    auto burst = [&](ParticleShape shape, int count) {
        ParticleSystem* ps = Make("shape");
        ps->emissionRate = 0.f;
        ps->loop = false;
        ps->shape = shape;
        ps->startSpeed = 2.f;
        ps->startLifetime = 5.f;
        ps->bursts = {{0.f, count}};
        ps->Play();
        Seconds(0.5);  // about 1 unit out
        return ps;
    };
    // A ring: every particle equally far, equally spaced around.
    const std::vector<float> ring = AnglesOf(*burst(ParticleShape::Ring, 12));
    // Twelve particles around 360 degrees give the 30-degree step checked below.
    ASSERT_EQ(ring.size(), 12u);
    for (std::size_t i = 1; i < ring.size(); ++i) EXPECT_NEAR(ring[i] - ring[i - 1], 30.f, 0.01f);

    // A heart: mirrored left to right, its tip straight down, nothing past the speed's reach.
    ParticleSystem* heart = burst(ParticleShape::Heart, 40);
    float lowest = 0.f, tipX = 0.f, reach = 0.f;
    for (const Particle& p : heart->particles()) {
        // A particle on the axis of symmetry is its own mirror image, so the search includes the
        // particle itself.
        const bool mirrored = std::any_of(heart->particles().begin(), heart->particles().end(), [&](const Particle& q) {
            return std::fabs(q.position.x + p.position.x) < 1e-3f && std::fabs(q.position.y - p.position.y) < 1e-3f;
        });
        EXPECT_TRUE(mirrored) << p.position.x << "," << p.position.y;
        if (p.position.y < lowest) lowest = p.position.y, tipX = p.position.x;
        reach = std::max(reach, p.position.xy().Magnitude());
    }
    EXPECT_NEAR(tipX, 0.f, 0.05f);
    EXPECT_LT(lowest, -0.6f);
    // Speed 2 for 0.5 s reaches 1 unit; the rest is allowance for frame stepping.
    EXPECT_LE(reach, 1.05f);

    // A star: its five farthest particles are its points, 72 degrees apart from straight up.
    ParticleSystem* star = burst(ParticleShape::Star, 50);
    // A copy, so that sorting and cutting it down leaves the system's own list alone.
    std::vector<Particle> byReach = star->particles();
    std::sort(byReach.begin(), byReach.end(),
              [](const Particle& a, const Particle& b) { return a.position.Magnitude() > b.position.Magnitude(); });
    byReach.resize(5);
    for (const Particle& p : byReach) {
        // Taking off 90 puts straight up at zero, and repeating at 72 folds all five points onto
        // it: 162 becomes 72, then 0. A point slightly short of its angle lands just under 72,
        // hence the two accepted ranges.
        const float a = Mathf::Repeat(std::atan2(p.position.y, p.position.x) * Mathf::Rad2Deg - 90.f, 72.f);
        EXPECT_TRUE(a < 8.f || a > 64.f) << a;
    }
}

TEST_F(ParticleSystemTest, RandomSpeedLifetimeAndColourStayWithinTheirBounds) {
    ParticleSystem* ps = Make("sparkle");
    ps->shape = ParticleShape::Ring;
    ps->startSpeed = 4.f;
    ps->startSpeedRandomness = 0.5f;
    ps->startLifetime = 2.f;
    ps->startLifetimeRandomness = 0.25f;
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ps->startColors = palette;
    ps->Emit(300);
    // The starting values lie outside the possible ranges, so the first particle replaces them.
    float slowest = 9.f, fastest = 0.f, shortest = 9.f, longest = 0.f;
    int seen[3] = {};
    for (const Particle& p : ps->particles()) {
        slowest = std::min(slowest, p.velocity.Magnitude());
        fastest = std::max(fastest, p.velocity.Magnitude());
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
        // The colour must equal a palette entry exactly, so a blend of two entries fails. The
        // assertion also protects the index computed from the iterator.
        const auto it = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(it, palette.end());
        ++seen[it - palette.begin()];
    }
    // Randomness only takes away: speed 4 with 0.5 spans 2 to 4, and lifetime 2 with 0.25 spans
    // 1.5 to 2.
    EXPECT_GE(slowest, 2.f - 1e-4f);
    EXPECT_LE(fastest, 4.f + 1e-4f);
    // These two show that the range is really used, which a constant speed within the bounds would
    // not.
    EXPECT_LT(slowest, 2.5f);
    EXPECT_GT(fastest, 3.5f);
    EXPECT_GE(shortest, 1.5f - 1e-4f);
    EXPECT_LE(longest, 2.f + 1e-4f);
    // An even choice gives about 100 of each colour in 300; 50 leaves wide room for chance.
    for (int n : seen) EXPECT_GT(n, 50);
}

TEST_F(ParticleSystemTest, AMovingEmitterLeavesAnUnbrokenTrailAndAPlacedOneNone) {
    ParticleSystem* rocket = Make("rocket");
    rocket->emissionRate = 500.f;  // ten a frame
    // Particles without speed stay where they were born, so their x positions record where along
    // the path each was emitted.
    rocket->startSpeed = 0.f;
    rocket->startLifetime = 5.f;
    rocket->Play();
    Frames(1);
    // Drops what was emitted while the rocket stood at the start, leaving only particles from the
    // moving frames.
    rocket->Clear();
    for (int frame = 1; frame <= 5; ++frame) {
        rocket->transform()->SetPosition({float(frame), 0, 0});  // a unit a frame
        Frames(1);
    }
    std::vector<float> xs;
    for (const Particle& p : rocket->particles()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    ASSERT_GE(xs.size(), 45u);
    // Ten particles over one unit should lie about 0.1 apart. Emitting them all at the frame's end
    // position would leave gaps of a whole unit.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i] - xs[i - 1], 0.15f) << "a gap at " << xs[i];

    // Switched off, moved far and on again (a pooled copy used anew): no streak between.
    rocket->gameObject()->SetActive(false);
    rocket->transform()->SetPosition({100, 0, 0});
    rocket->gameObject()->SetActive(true);
    rocket->playOnAwake = false;
    rocket->Clear();
    Frames(1);
    for (const Particle& p : rocket->particles()) EXPECT_FLOAT_EQ(p.position.x, 100.f);
}

TEST_F(ParticleSystemTest, DragSlowsTheFlightAndTwinkleDimsHalfTheTime) {
    ParticleSystem* free = Make("free");
    ParticleSystem* dragged = Make("dragged");
    for (ParticleSystem* ps : {free, dragged}) {
        ps->startLifetime = 10.f;
        ps->spreadAngle = 0.f;
        ps->Emit(1);
    }
    // Set after Emit, so drag has to act on particles already in flight. The start speed is left
    // at its default, on which the expected 5 units depend.
    dragged->drag = 2.f;
    Seconds(1);
    EXPECT_NEAR(free->particles()[0].position.y, 5.f, 0.05f);
    EXPECT_LT(dragged->particles()[0].position.y, 3.f);
    EXPECT_LT(dragged->particles()[0].velocity.y, 1.f);  // most of its speed gone after a second

    ParticleSystem* sparks = Make("sparks");
    sparks->twinkle = true;
    // With fading off, twinkle alone changes the alpha, which can then be compared exactly.
    sparks->fadeOut = false;
    sparks->startLifetime = 10.f;
    sparks->Emit(200);
    DrawList list;
    DrawContext ctx{.list = list, .source = "sparks"};
    sparks->Draw(ctx);
    // All 200 are drawn at one instant, so about half being dim means the particles twinkle out of
    // step with each other.
    int dim = 0;
    for (const DrawItem& item : list.items()) {
        EXPECT_TRUE(item.color.a == 1.f || item.color.a == 0.2f) << item.color.a;
        dim += item.color.a < 1.f;
    }
    EXPECT_GT(dim, 60);
    EXPECT_LT(dim, 140);

    // A late fade: full alpha for the first half of the life, then down to nothing.
    ParticleSystem* late = Make("late");
    late->startLifetime = 1.f;
    late->fadeFrom = 0.5f;
    late->Emit(1);
    // Draws into a fresh list each time, so item 0 is the current state; at() throws if the
    // particle is no longer drawn.
    auto alphaNow = [&] {
        DrawList drawn;
        DrawContext c{.list = drawn, .source = "late"};
        late->Draw(c);
        return drawn.items().at(0).color.a;
    };
    Seconds(0.4);
    EXPECT_FLOAT_EQ(alphaNow(), 1.f);
    Seconds(0.35);  // three quarters of the life: half the way down
    // At 0.75 of the life, 0.25 of the 0.5 spent fading has passed, which leaves an alpha of 0.5.
    EXPECT_NEAR(alphaNow(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace kp
