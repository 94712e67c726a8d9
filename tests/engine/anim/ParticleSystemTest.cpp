#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class ParticleSystemTest : public test::WorldTest {
protected:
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
    EXPECT_FALSE(ps->isPlaying());
    int left = ps->particleCount();
    Frames(1);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), left);
    Seconds(0.6);  // longer than a lifetime
    EXPECT_EQ(ps->particleCount(), 0);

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
    ps->bursts = {{0.f, 12}, {0.1f, 3}};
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
    hidden->gameObject()->SetActive(false);
    firework->Play();
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_FALSE(hidden->isEmitting());
    Seconds(0.2);
    EXPECT_GT(sparks->particleCount(), 0);
    sparks->Stop();  // a child alone leaves its parent going
    EXPECT_TRUE(firework->isEmitting());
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
    ps->startLifetime = 5.f;
    ps->Emit(1);
    Seconds(0.5);
    float y = ps->particles()[0].position.y;
    EXPECT_NEAR(y, -0.5f * 9.81f * 0.25f, 0.1f);
    world->SetTimeScale(0.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndDrawnAsCircles) {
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
        {"bursts", 10, [](ParticleSystem& p) { p.bursts = {{0.f, 8}, {0.f, 8}}; p.Play(); }, 10},
        {"rate", 10, [](ParticleSystem& p) { p.emissionRate = 1e6f; p.Play(); }, 10},
        {"negative cap", -3, [](ParticleSystem& p) { p.Emit(5); }, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.what);
        ps->emissionRate = 0.f;
        ps->maxParticles = c.maxParticles;
        c.emit(*ps);
        Frames(2);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
        ps->maxParticles = std::min(c.maxParticles, 4);  // below the count: nothing new until they die out
        ps->Emit(3);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace kp
