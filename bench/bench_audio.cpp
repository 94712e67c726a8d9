// The audio thread holds the mixer's lock for one Mix call: this is how long the game thread can wait.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

// Times the mixer alone, with no audio device: mixing one block with 1 to 64 voices playing, and
// starting and stopping a single voice. Both use a quiet sine clip made in memory.
kp::ClipPtr Tone(int frames, int rate) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = 0.01f * std::sin(0.05f * static_cast<float>(i));
    return kp::AudioClip::FromSamples("tone", std::move(s), 1, rate);
}

void BM_MixBlock(benchmark::State& state) {
    kp::Mixer mixer;
    // The clip's 22050 Hz differs from the 48000 Hz asked of Mix, so the cost of converting rates
    // is included.
    kp::ClipPtr clip = Tone(22050, 22050);
    for (int i = 0; i < state.range(0); ++i) mixer.Play(clip, 1.0f, true);
    // 512 stereo frames, about 10.7 ms of sound at 48000 Hz.
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512, 2, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_PlayStop(benchmark::State& state) {
    kp::Mixer mixer;
    kp::ClipPtr clip = Tone(2205, 22050);
    for (auto _ : state) mixer.Stop(mixer.Play(clip));
}
BENCHMARK(BM_PlayStop);

}  // namespace

BENCHMARK_MAIN();
