// Frame cost of the engine core: behaviours with an empty Update, pending delayed calls and
// suspended routines. Target: under 1 microsecond per behaviour per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace kp;

// Measures what a frame costs when the behaviours have nothing to do, first with empty updates
// alone, then with a delayed call and a sleeping routine added for each. Both benchmarks fill a
// world, run two frames untimed and then time single ticks.
class Empty : public Behaviour {
public:
    void Update() override {}
};

class Waiting : public Behaviour {
public:
    // Never finishes; 1000 s is 50,000 ticks of 0.02 s, so the routine is nearly always suspended.
    Routine Sleep() {
        for (;;) co_await Wait(1000.f);
    }
};

void BM_FrameEmptyUpdates(benchmark::State& state) {
    Debug::SetQuiet(true);
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) w.CreateObject("b")->AddComponent<Empty>();
    w.RunFrames(2);
    for (auto _ : state) w.Tick(0.02);
    // Rate and invert together give time divided by iterations times n: a 0.5 ms tick with 1000
    // behaviours shows as 500 ns.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPendingCallsAndRoutines(benchmark::State& state) {
    Debug::SetQuiet(true);
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* e = w.CreateObject("b")->AddComponent<Empty>();
        // Due so late that the call stays pending throughout.
        e->Invoke("later", 1e6f, [] {});
        auto* r = w.CreateObject("r")->AddComponent<Waiting>();
        r->StartCoroutine(r->Sleep());
    }
    w.RunFrames(2);
    for (auto _ : state) w.Tick(0.02);
    // Times 2 because each round of the loop made two behaviours, an Empty and a Waiting.
    state.counters["ns_per_behaviour"] = benchmark::Counter(double(state.iterations()) * n * 2,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPendingCallsAndRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
