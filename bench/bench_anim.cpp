// Cost of the animation step of a busy scene: animators firing events, emitting particle
// systems, posed skeletons and jump tweens, and of drawing the particles and skeletons.
// The frame has 20 ms for everything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using namespace kp;

// Builds one busy scene and times two parts of it apart: stepping the animation module and filling
// a draw list. The step benchmark adds tweens to the scene, warms the world up and then calls the
// module directly, so the rest of the world's frame stays out of the figure. The draw benchmark
// warms up the same scene without tweens and draws its particle systems and skeletons again and
// again without moving them. Counter is the target of the animators' events, which name its Hit
// operation as text.
class Counter : public Behaviour {
    KP_CLASS(Counter)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

}  // namespace

// Publishes Hit under its name. The static local is built on the first call and shared by all
// later ones.
const ClassInfo& Counter::StaticClass() {
    static const ClassInfo info("Counter", {KP_OP(Counter, Hit)});
    return info;
}

namespace {

constexpr int kAnimators = 200;
constexpr int kParticleSystems = 10;
constexpr int kSkeletons = 20;
constexpr int kTweens = 50;

AnimatorControllerPtr MakeController() {
    auto c = std::make_shared<AnimatorController>("bench");
    c->AddState("Run", 0.1f, true).Event(0.05f, "Hit").Curve(AnimatedProperty::PositionY, {{0, 0}, {0.1f, 1}});
    // Jump takes 0.3 s, or 15 steps of 0.02 s, but the step benchmark sets the trigger every 10
    // frames, so some triggers arrive while a jump is still playing.
    c->AddState("Jump", 0.3f).Event(0.3f, "Hit");
    c->AddTrigger("Jump");
    c->AddTransition("Run", "Jump").WhenTrigger("Jump");
    c->AddTransition("Jump", "Run").ExitTime();
    return c;
}

SkeletonDataPtr MakeSkeleton() {
    auto d = std::make_shared<SkeletonData>("bench");
    // Each new bone becomes the parent of the next, which makes one chain 12 bones deep below the
    // root rather than 12 siblings.
    int parent = d->AddBone("root");
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);  // one name per bone and slot
        parent = d->AddBone(n, parent, {0.2f, 0.f, 5.f});
        d->AddSlot(n, parent, "a");
        d->AddAttachment(n, "a", {"pic", {0, 0}, {0.5f, 0.5f}});
    }
    SkeletonAnimationData& a = d->AddAnimation("wave", 1.f);
    // Starts at 1 because the root stays unkeyed. The first and last keys hold the same values, so
    // the animation ends in the pose it began with.
    for (int b = 1; b <= 12; ++b) a.Key(b, {0.f}).Key(b, {0.5f, 0, 0, 20.f}).Key(b, {1.f});
    return d;
}

void BuildScene(World& w) {
    World::BuildScope scope(w);
    // One controller serves all the animators, as one skeleton's data serves all the skeletons
    // below.
    AnimatorControllerPtr controller = MakeController();
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* g = w.CreateObject("anim" + std::to_string(i));
        g->AddComponent<Counter>();
        g->AddComponent<Animator>()->controller = controller;
    }
    for (int i = 0; i < kParticleSystems; ++i) {
        auto* p = w.CreateObject("fx" + std::to_string(i))->AddComponent<ParticleSystem>();
        // 100 particles a second living 1 s each level off at about 100 per system, some 1000 in
        // all.
        p->emissionRate = 100.f;
        p->startLifetime = 1.f;
        p->gravityModifier = 1.f;
    }
    SkeletonDataPtr data = MakeSkeleton();
    for (int i = 0; i < kSkeletons; ++i) {
        auto* s = w.CreateObject("ske" + std::to_string(i))->AddComponent<SkeletonAnimation>();
        s->skeletonData = data;
        s->startingAnimation = "wave";
    }
}

void StartTweens(World& w) {
    // At 0.02 s a step, a 1000 s tween lasts 50,000 steps, so the tweens stay active well into the
    // measurement.
    for (int i = 0; i < kTweens; ++i)
        Tween::Jump(w.CreateObject("piece" + std::to_string(i)), {float(i), 0, 0}, 1.f, 2, 1000.f);
}

void BM_AnimStep(benchmark::State& state) {
    Debug::SetQuiet(true);
    World w(1);
    BuildScene(w);
    StartTweens(w);
    w.RunFrames(60);  // particle systems at their steady count
    AnimModule& module = w.Get<AnimModule>();
    int frame = 0;
    for (auto _ : state) {
        // Finding the animators and setting their triggers is timed too, spread over ten frames.
        if (++frame % 10 == 0)
            for (Animator* a : w.FindObjectsOfType<Animator>()) a->SetTrigger("Jump");
        module.Step(0.02f, 0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimStep)->Unit(benchmark::kMicrosecond);

void BM_AnimDraw(benchmark::State& state) {
    Debug::SetQuiet(true);
    World w(1);
    BuildScene(w);
    w.RunFrames(60);
    // Collected once, ahead of the loop, so the search isn't timed. The world doesn't tick in the
    // loop, so the pointers stay good.
    std::vector<Drawable*> drawables;
    for (ParticleSystem* p : w.FindObjectsOfType<ParticleSystem>()) drawables.push_back(p);
    for (SkeletonAnimation* s : w.FindObjectsOfType<SkeletonAnimation>()) drawables.push_back(s);
    DrawList list;
    for (auto _ : state) {
        // Without this the list would grow with every iteration.
        list.Clear();
        DrawContext context{.list = list, .source = "bench"};
        for (Drawable* d : drawables) d->Draw(context);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_AnimDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
