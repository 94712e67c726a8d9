// One physics step of 200 dynamic bodies (circles and boxes piled on a ground) through the
// engine (a World frame with only physics in it) against bare Box2D with the same bodies and
// settings, in alternating rounds; prints the ratio of their best rounds (target <= 1.2).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BestRoundReporter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"

namespace {

constexpr int kBodies = 200;
constexpr int kColumns = 20;
constexpr float kSpacing = 0.8f;
constexpr float kRadius = 0.35f;
// Half the side of a box: Box2D's SetAsBox takes this as it is, while the engine's collider size
// is given the doubled value, so both sides simulate boxes 0.6 wide.
constexpr float kHalfBox = 0.3f;
constexpr float kStep = 0.02f;
// Long enough for the pile to form, so that the timed steps carry many resting contacts.
constexpr int kWarmupSteps = 150;
constexpr int kRounds = 7;

struct Spot {
    float x, y;
    bool circle;
};

// Lays the bodies out in 10 rows of 20, odd rows shifted by 0.2. For i = 25, col is 5 and row is
// 1, giving x = -5 * 0.8 + 0.2 = -3.8, y = 2.8 and a box, since 25 is odd. The 0.8 spacing exceeds
// both the 0.7 diameter and the 0.6 box side, so nothing overlaps at the start. Both benchmarks
// must build from this list to stay comparable.
std::vector<Spot> Spots() {
    std::vector<Spot> out;
    for (int i = 0; i < kBodies; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        out.push_back({(col - kColumns / 2) * kSpacing + (row % 2) * 0.2f, 2.f + row * kSpacing, i % 2 == 0});
    }
    return out;
}

void EngineStep(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto world = std::make_unique<kp::World>(1);
    kp::GameObject* ground = world->CreateObject("ground");
    // Full extents, matching the half extents 20 and 0.5 in RawStep.
    ground->AddComponent<kp::BoxCollider2D>()->size = {40.f, 1.f};
    for (const Spot& s : Spots()) {
        kp::GameObject* g = world->CreateObject("body");
        g->transform()->SetPosition(kp::Vector3{s.x, s.y, 0.f});
        g->AddComponent<kp::Rigidbody2D>();
        if (s.circle)
            g->AddComponent<kp::CircleCollider2D>()->radius = kRadius;
        else
            g->AddComponent<kp::BoxCollider2D>()->size = {2 * kHalfBox, 2 * kHalfBox};
    }
    // Outside the timed loop; it runs again whenever the library calls this function, as each call
    // builds a fresh world.
    for (int i = 0; i < kWarmupSteps; ++i) world->Tick(kStep);
    for (auto _ : state) world->Tick(kStep);
    state.counters["bodies"] = static_cast<double>(world->Get<kp::PhysicsModule>().bodyCount());
}

void RawStep(benchmark::State& state) {
    b2World world(b2Vec2(0.f, -9.81f));
    world.SetAllowSleeping(false);  // as the engine runs it
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(20.f, 0.5f);
    ground->CreateFixture(&groundBox, 0.f);
    for (const Spot& s : Spots()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.x, s.y);
        b2Body* body = world.CreateBody(&def);
        // CreateFixture clones the shape it is given, so these locals may end with the loop body.
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2PolygonShape box;
        box.SetAsBox(kHalfBox, kHalfBox);
        b2FixtureDef fd;
        fd.shape = s.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
        fd.density = 1.f;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        b2MassData md;
        body->GetMassData(&md);
        // Inertia is proportional to mass, so it is scaled by the same factor, and before md.mass
        // is overwritten. A 0.6 box at density 1 has mass 0.36 and inertia 0.0216, which becomes
        // 0.06. This must follow CreateFixture, which recomputes the mass from the density.
        md.I *= 1.f / md.mass;  // unit mass, as the engine's default
        md.mass = 1.f;
        body->SetMassData(&md);
        body->SetAngularDamping(0.05f);
    }
    // 8 velocity and 3 position iterations; the timed loop must use the same.
    for (int i = 0; i < kWarmupSteps; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

int main(int argc, char** argv) {
    for (int round = 1; round <= kRounds; ++round) {
        // The suffix keeps each round's name distinct, while Best() below is asked for the name
        // without it.
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_RawBox2DStep" + suffix).c_str(), RawStep)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_EngineStep" + suffix).c_str(), EngineStep)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kp::bench::BestRoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double raw = reporter.Best("BM_RawBox2DStep");
    const double engine = reporter.Best("BM_EngineStep");
    // Without a positive time for both sides no ratio is printed, which also rules out dividing by
    // zero.
    if (raw > 0 && engine > 0)
        std::printf(
            "best of %d rounds: engine frame %.1f us, bare Box2D step %.1f us: engine/raw ratio %.3f (target <= 1.2)\n",
            kRounds, engine, raw, engine / raw);
    return 0;
}
