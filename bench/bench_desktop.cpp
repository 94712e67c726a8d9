// The desktop game's budgets: start-up to the first drawn frame of the menu (under 300 ms,
// launch wait skipped) and one 1280x720 software-drawn frame (under 4 ms): the Play room's baby
// phone as the game runs it, and ~300 atlas sprites as a stress case; the fireworks with ten
// effects bursting at once (under 3 ms). Each prints its target.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "app/AppHost.h"
#include "app/DesktopSession.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "shell/MenuDemoControl.h"

namespace {

constexpr double kStartupTargetMs = 300, kFrameTargetMs = 4, kFireworksTargetMs = 3;

void Report(benchmark::State& state, double targetMs) {
    state.counters["target_ms"] = targetMs;
}

// The whole start of the game without the window: services, stored settings, sounds, the
// atlas, the launch scene run through to the menu and one drawn frame of it.
void BM_StartupToMenuFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    // A later run (the first one opens the baby phone at once): stored settings from a first run.
    kp::DesktopConfig config;
    config.skipLaunchWait = true;
    config.dataDir = std::filesystem::temp_directory_path() / ("kp_bench_desktop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(config.dataDir);
    {
        kp::DesktopSession first(config);
        first.Launch();
        for (int i = 0; i < 10; ++i) first.Frame();
    }
    // As the game starts: the atlas read on a worker thread while the session loads its sounds
    // and settings; argument 1 reads it from the decoded-page cache the first start filled,
    // 0 decodes the PNG, as the very first start does.
    const auto cache = state.range(0) ? config.dataDir / "cache" : std::filesystem::path();
    kp::SdlAtlas::Read(kp::DefaultAssetDir() / "atlas.json", cache);
    for (auto _ : state) {
        auto atlas = std::async(std::launch::async,
                                [&] { return kp::SdlAtlas::Read(kp::DefaultAssetDir() / "atlas.json", cache); });
        auto backend = kp::SdlRenderBackend::Offscreen();
        auto session = std::make_unique<kp::DesktopSession>(config);
        backend->UseAtlas(atlas.get());
        session->SetOutput(backend.get());
        session->Launch();
        session->Frame();
        if (!session->running() || session->world()->scenes().activeSceneIndex() != 1) {
            state.SkipWithError("the menu did not load");
            break;
        }
        state.PauseTiming();  // tearing down is not start-up
        session.reset();
        backend.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(config.dataDir);
    Report(state, kStartupTargetMs);
}
BENCHMARK(BM_StartupToMenuFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// ~300 sprites of the atlas at their own size, spread over the screen.
kp::DrawList SpriteFrame(const std::filesystem::path& atlasJson, int count, int tintEvery, float maxSide) {
    std::ifstream in(atlasJson);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::pair<std::string, kp::Vector2>> pictures;
    const nlohmann::json all = doc.is_object() ? doc.value("pictures", nlohmann::json::object()) : nlohmann::json::object();
    for (const auto& [name, p] : all.items()) {
            const float w = p.value("w", 0.f), h = p.value("h", 0.f);
        if (w <= maxSide && h <= maxSide) pictures.push_back({name, {w, h}});  // leave out backgrounds
    }
    kp::DrawList list;
    for (int i = 0; i < count && !pictures.empty(); ++i) {
        const auto& [name, size] = pictures[std::size_t(i) % pictures.size()];
        kp::DrawItem item;
        item.sprite = name;
        item.rect = {float((i * 97) % 1180), float((i * 61) % 640), size.x, size.y};
        if (tintEvery > 0 && i % tintEvery == 0) item.color = kp::Color(1, 0.8f, 0.8f, 1);
        item.order = i;
        list.Add(item);
    }
    return list;
}

void BM_SoftwareFrame300Sprites(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    const auto atlas = kp::DefaultAssetDir() / "atlas.json";
    if (!backend || !backend->LoadAtlas(atlas)) return state.SkipWithError("no baked atlas");
    const kp::DrawList list = SpriteFrame(atlas, int(state.range(0)), int(state.range(1)), float(state.range(2)));
    double pixels = 0;
    for (const auto& item : list.items()) pixels += double(item.rect.width) * item.rect.height;
    state.counters["screens_of_pixels"] = pixels / (1280.0 * 720.0);
    for (auto _ : state) backend->Draw(list, kp::Color(0.9f, 0.9f, 1, 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Report(state, kFrameTargetMs);
}
// Arguments: sprites, every n-th one tinted (0: none), largest picture side taken from the atlas.
// Up to 256 pixels a side the 300 sprites cover the screen about nine times over; up to 128,
// the size of the game's icons, fruits and stars, nearly four times.
BENCHMARK(BM_SoftwareFrame300Sprites)
    ->Args({300, 0, 128})
    ->Args({300, 5, 128})
    ->Args({300, 0, 256})
    ->Args({300, 5, 256})
    ->Unit(benchmark::kMillisecond);

// A first start with its output drawn offscreen, run until the baby phone it opens shows.
// Null, with the benchmark skipped, when there is no atlas or the room does not open.
std::unique_ptr<kp::DesktopSession> OpenPlayroom(benchmark::State& state, kp::SdlRenderBackend& backend) {
    kp::DesktopConfig config;  // stored settings in memory: a first start
    config.skipLaunchWait = true;
    config.ads = kp::DesktopAds::Off;
    if (!backend.LoadAtlas(kp::DefaultAssetDir() / "atlas.json")) return state.SkipWithError("no baked atlas"), nullptr;
    auto session = std::make_unique<kp::DesktopSession>(config);
    session->SetOutput(&backend);
    session->Launch();
    for (int i = 0; i < 100 && session->running(); ++i) session->Frame();  // menu, then the phone opens
    if (!session->running() || session->world()->scenes().activeSceneName() != "GPlay")
        return state.SkipWithError("the play room did not open"), nullptr;
    return session;
}

// One whole frame of the game in the Play room's baby phone, as the first start opens it: the
// engine's update and the software renderer drawing it offscreen at 1280x720.
void BM_PlayroomFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = OpenPlayroom(state, *backend);
    if (!session) return;
    for (auto _ : state) session->Frame();
    state.counters["draw_items"] = double(session->world()->Get<kp::RenderModule>().lastList().items().size());
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_PlayroomFrame)->Unit(benchmark::kMillisecond);

// The drawing alone of that frame's list, to tell the renderer's share from the engine's.
void BM_PlayroomDrawOnly(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = OpenPlayroom(state, *backend);
    if (!session) return;
    const kp::DrawList list = session->world()->Get<kp::RenderModule>().lastList();
    for (auto _ : state) backend->Draw(list, kp::Color(1, 1, 1, 1));
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_PlayroomDrawOnly)->Unit(benchmark::kMillisecond);

// A later start with every minigame unlocked, drawn offscreen, run into the fireworks.
std::unique_ptr<kp::DesktopSession> OpenFireworks(benchmark::State& state, kp::SdlRenderBackend& backend) {
    kp::DesktopConfig config;
    config.skipLaunchWait = true;
    config.ads = kp::DesktopAds::Off;
    if (!backend.LoadAtlas(kp::DefaultAssetDir() / "atlas.json")) return state.SkipWithError("no baked atlas"), nullptr;
    auto session = std::make_unique<kp::DesktopSession>(config);
    session->host().settings().SetInt("Tutorial", 1);
    session->host().settings().SetString("unlock_minigame", R"({"unlock":[true,true,true,true,true,true,true]})");
    session->SetOutput(&backend);
    session->Launch();
    kp::MenuDemoControl* menu = kp::MenuDemoControl::Instance.get().get();
    if (!menu) return state.SkipWithError("no menu"), nullptr;
    menu->Btn_Firework();
    for (int i = 0; i < 10; ++i) session->Frame();
    if (session->world()->scenes().activeSceneName() != "Firework")
        return state.SkipWithError("the fireworks did not open"), nullptr;
    return session;
}

// Ten fingers at once: ten effects, waited out until they have all burst.
void TenFireworks(kp::DesktopSession& session) {
    using Kind = kp::DesktopEvent::Kind;
    for (int i = 0; i < 120 && kp::Firework_Effect::Live() > 0; ++i) session.Frame();  // the last ones gone
    for (Kind kind : {Kind::TouchDown, Kind::TouchUp}) {
        for (int f = 0; f < 10; ++f)
            session.Handle({kind, f, {120.f + 115.f * float(f), 250.f + 35.f * float(f % 5)}});
        session.Frame();
    }
    for (int i = 0; i < 14; ++i) session.Frame();  // rockets up, bursts out
}

int LiveParticles(kp::World& w) {
    int n = 0;
    for (kp::ParticleSystem* ps : w.FindObjectsOfType<kp::ParticleSystem>()) n += ps->particleCount();
    return n;
}

// One whole frame of the fireworks, engine and software drawing at 1280x720, while ten effects
// burn: each round of 40 frames follows a fresh launch of ten.
void BM_FireworksFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = OpenFireworks(state, *backend);
    if (!session) return;
    int frame = 0;
    double particles = 0, effects = 0, rounds = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) {
            state.PauseTiming();
            TenFireworks(*session);
            effects += kp::Firework_Effect::Live();
            particles += LiveParticles(*session->world());
            ++rounds;
            state.ResumeTiming();
        }
        session->Frame();
    }
    state.counters["live_effects"] = rounds > 0 ? effects / rounds : 0;
    state.counters["particles_at_burst"] = rounds > 0 ? particles / rounds : 0;
    Report(state, kFireworksTargetMs);
}
BENCHMARK(BM_FireworksFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
