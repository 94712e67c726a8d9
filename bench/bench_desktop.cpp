// The desktop game's budgets: start-up to the first drawn frame of the menu (under 300 ms,
// launch wait skipped) and one 1280x720 software-drawn frame (under 4 ms): the Play room's baby
// phone, the menu, the unicorn stable's wardrobe, the picture puzzle with a dragged piece, the
// English word screen and the dress-up as the game runs them, and ~300 atlas sprites as a stress
// case. Each prints its target; the menu's frame is then printed against the play room's (at
// most 1.3 times), from the fastest of alternating rounds.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <utility>

#include "app/AppHost.h"
#include "app/DesktopScriptPlayer.h"
#include "app/DesktopSession.h"
#include "app/RunnerInput.h"
#include "bench/BestRoundReporter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/SettingsStore.h"
#include "minigames/dressup/Product_Dreshup.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "shell/MenuDemoControl.h"

namespace {

constexpr double kStartupTargetMs = 300, kFrameTargetMs = 4, kFireworksTargetMs = 3, kRunnerTargetMs = 2;

void Report(benchmark::State& state, double targetMs) { state.counters["target_ms"] = targetMs; }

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
    // As the game starts: the atlas index and its resident pages read on a worker thread while
    // the session loads its sounds and settings.
    for (auto _ : state) {
        auto atlas =
            std::async(std::launch::async, [] { return kp::SdlAtlas::Read(kp::DefaultAssetDir() / "atlas.json"); });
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
BENCHMARK(BM_StartupToMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// ~300 sprites of the atlas at their own size, spread over the screen.
kp::DrawList SpriteFrame(const std::filesystem::path& atlasJson, int count, int tintEvery, float maxSide) {
    std::ifstream in(atlasJson);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::pair<std::string, kp::Vector2>> pictures;
    const nlohmann::json all =
        doc.is_object() ? doc.value("pictures", nlohmann::json::object()) : nlohmann::json::object();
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

// A session drawn offscreen, run through `script` (runner lines) until `scene` shows. A first
// start (stored settings in memory) opens the baby phone by itself. Null, with the benchmark
// skipped, when there is no atlas or the place does not open.
std::unique_ptr<kp::DesktopSession> Open(benchmark::State& state, kp::SdlRenderBackend& backend,
                                         const std::string& script, const std::string& scene) {
    kp::DesktopConfig config;
    config.skipLaunchWait = true;
    config.ads = kp::DesktopAds::Off;
    if (!backend.LoadAtlas(kp::DefaultAssetDir() / "atlas.json")) return state.SkipWithError("no baked atlas"), nullptr;
    auto session = std::make_unique<kp::DesktopSession>(config);
    session->SetOutput(&backend);
    std::istringstream lines(script);
    kp::DesktopScriptPlayer player(*session, lines);
    while (player.Step()) {}
    for (int i = 0; i < 100 && session->running(); ++i) session->Frame();  // settle: panels shown, tweens done
    kp::GameObject* shown = session->running() ? session->world()->Find(scene) : nullptr;
    if (!player.errors().empty() || !shown || !shown->activeInHierarchy()) {
        const std::string why =
            scene + " did not open" + (player.errors().empty() ? "" : ": " + player.errors().front());
        return state.SkipWithError(why.c_str()), nullptr;
    }
    return session;
}

// The first start opens the baby phone; a later one the menu.
const char kPlayroom[] = "launch\nwait 2\n";
const char kMenu[] = "set-int Tutorial 1\nlaunch\nwait 1\n";
// One whole frame of the game, as it runs: the engine's update and the software renderer
// drawing it offscreen at 1280x720.
void WholeFrame(benchmark::State& state, const char* script, const char* scene) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, script, scene);
    if (!session) return;
    for (auto _ : state) session->Frame();
    state.counters["draw_items"] = double(session->world()->Get<kp::RenderModule>().lastList().items().size());
    Report(state, kFrameTargetMs);
}
void PlayroomFrame(benchmark::State& state) { WholeFrame(state, kPlayroom, "GPlay/babyphone"); }
// The unicorn runner in play: the winged unicorn flying over the obstacles (so that the run goes
// on), the world scrolling with two or three segments of pickups live, physics every step.
const char kRunner[] =
    "set-int Tutorial 1\n"
    "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
    "set-text Key_StyleUnicorn 0/0/0/0/2\n"
    "launch\nwait 1\ncall MenuDemoControl Btn_Unicorn\nclose-ad\nframes 2\n"
    "call GameMenu_control Open_game Runner\nwait 5\ncall Player_Movement Start_Run\nwait 2\n"
    "call Player_Movement Enter_Fly\nwait 3\n";
void RunnerFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, kRunner, "Runner/Unicorn");
    if (!session) return;
    for (auto _ : state) session->Frame();
    state.counters["draw_items"] = double(session->world()->Get<kp::RenderModule>().lastList().items().size());
    state.counters["target_ms"] = kRunnerTargetMs;
}
void MenuFrame(benchmark::State& state) { WholeFrame(state, kMenu, "MenuDemoControl/menu"); }
// The instrument quiz, from the music room's minigame panel, every minigame unlocked.
const char kQuiz[] =
    "set-int Tutorial 1\n"
    "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
    "launch\nwait 1\ntap MenuDemoControl/menu/buttons/Btn_Music\nclose-ad\nwait 1\n"
    "tap GPlay/music/music_tab_games\ntap GPlay/music/pn_minigame/games/Btn_quiz\n"
    "tap InstrumentQuiz/ui/Btn_start\n";
void QuizFrame(benchmark::State& state) { WholeFrame(state, kQuiz, "InstrumentQuiz/ui/answer0"); }

// The drawing alone of the play room's frame, to tell the renderer's share from the engine's.
void BM_PlayroomDrawOnly(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, kPlayroom, "GPlay/babyphone");
    if (!session) return;
    const kp::DrawList list = session->world()->Get<kp::RenderModule>().lastList();
    for (auto _ : state) backend->Draw(list, kp::Color(1, 1, 1, 1));
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_PlayroomDrawOnly)->Unit(benchmark::kMillisecond);

// A later start with every minigame unlocked, in the fireworks.
const char kFireworks[] =
    "set-int Tutorial 1\n"
    "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
    "launch\nwait 1\ncall MenuDemoControl Btn_Firework\nclose-ad\nframes 2\n";

// Ten fingers at once: ten effects, waited out until they have all burst.
void TenFireworks(kp::DesktopSession& session) {
    using Kind = kp::DesktopEvent::Kind;
    for (int i = 0; i < 120 && kp::Firework_Effect::Live() > 0; ++i) session.Frame();  // the last ones gone
    if (session.card().shown()) session.CloseAd();  // every 80th launch's interstitial
    session.Frame();
    for (Kind kind : {Kind::TouchDown, Kind::TouchUp}) {
        for (int f = 0; f < 10; ++f) session.Handle({kind, f, {120.f + 115.f * float(f), 250.f + 35.f * float(f % 5)}});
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
// burn (under 3 ms): each round of 40 frames follows a fresh launch of ten.
void BM_FireworksFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, kFireworks, "Firework/scene");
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

// One frame of the picture puzzle with a piece held: the farm picture open (its board, four
// empty places and the tray) and the software renderer at 1280x720; with argument 1 the finger
// moves every frame, so the piece follows it through the canvas's switch to overlay and back.
const char kPuzzle[] =
    "set-int Tutorial 1\nlaunch\nwait 1\ncall MenuDemoControl Btn_Graft_picture\nwait 1\n"
    "call JointImgGL Btn_Click 0\nframes 2\n";
void BM_PuzzleDragFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, kPuzzle, "Scene_graftpicture/ui/gameplay/img");
    if (!session) return;
    kp::World& w = *session->world();
    kp::DesktopEvent e;
    e.kind = kp::DesktopEvent::Kind::TouchDown;
    e.position = {1157, 540};  // the farm's cow in the tray
    session->Handle(e);
    session->Frame();
    e.kind = kp::DesktopEvent::Kind::TouchMove;
    int step = 0;
    for (auto _ : state) {
        e.position = {700.f + float(step % 200), 300.f + float(step % 100)};
        ++step;
        if (state.range(0)) session->Handle(e);
        session->Frame();
    }
    state.counters["draw_items"] = double(w.Get<kp::RenderModule>().lastList().items().size());
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_PuzzleDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One whole frame of the unicorn stable's wardrobe, dressed, with wings: three skeletons, the
// tabs and a panel of six items, as the game runs it.
void BM_StableWardrobeFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    if (!backend->LoadAtlas(kp::DefaultAssetDir() / "atlas.json")) return state.SkipWithError("no baked atlas");
    kp::DesktopConfig config;
    config.skipLaunchWait = true;
    config.ads = kp::DesktopAds::Off;
    auto session = std::make_unique<kp::DesktopSession>(config);
    session->SetOutput(backend.get());
    session->host().settings().SetInt("Tutorial", 1);
    session->host().settings().SetString("unlock_minigame", R"({"unlock":[true,true,true,true,true,true,true]})");
    session->host().settings().SetString("Key_StyleUnicorn", "2/1/1/2/2");
    session->Launch();
    for (int i = 0; i < 20 && session->running(); ++i) session->Frame();
    std::string error;
    if (!session->running() || !kp::RunnerInput::Call(*session->world(), "MenuDemoControl", "Btn_Unicorn", {}, error) ||
        !kp::RunnerInput::Call(*session->world(), "GameMenu_control", "Tran_funtion", {"false"}, error))
        return state.SkipWithError(("the wardrobe did not open: " + error).c_str());
    for (int i = 0; i < 10; ++i) session->Frame();
    for (auto _ : state) session->Frame();
    state.counters["draw_items"] = double(session->world()->Get<kp::RenderModule>().lastList().items().size());
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_StableWardrobeFrame)->Unit(benchmark::kMillisecond);

// A later start with the dress-up opened from the menu.
const char kDressup[] =
    "set-int Tutorial 1\n"
    "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
    "launch\nwait 1\ncall MenuDemoControl Btn_Dreshup\n";
std::unique_ptr<kp::DesktopSession> OpenDressup(benchmark::State& state, kp::SdlRenderBackend& backend) {
    return Open(state, backend, kDressup, "Dreshup/scene/princess_ani");
}

// One whole frame of the dress-up: the princess's idle sway on her skeleton, the tabs and the
// bar of items, updated and drawn at 1280x720.
void BM_DressupFrame(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = OpenDressup(state, *backend);
    if (!session) return;
    for (auto _ : state) session->Frame();
    state.counters["draw_items"] = double(session->world()->Get<kp::RenderModule>().lastList().items().size());
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_DressupFrame)->Unit(benchmark::kMillisecond);

// A press on a skin: five slots set, the princess rebuilt after each, the outfit stored.
void BM_DressupSkinPress(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = OpenDressup(state, *backend);
    if (!session) return;
    auto* item = session->world()->Find("Dreshup/scene/ui/img_bottom/img_da/Product_da1", true);
    auto* product = item ? item->GetComponent<kp::Product_Dreshup>() : nullptr;
    if (!product) return state.SkipWithError("no skin button");
    for (auto _ : state) product->Select_use();
    Report(state, 1);  // well inside one frame
}
BENCHMARK(BM_DressupSkinPress)->Unit(benchmark::kMicrosecond);

constexpr int kRounds = 3;

// The English word screen from the menu: the first fruit word, its picture, letters and keys
// (the letters' text pictures made once, then reused).
const char kEnglishWord[] =
    "set-int Tutorial 1\nlaunch\nwait 1\ncall MenuDemoControl Btn_English\nwait 0.5\n"
    "call Lean_English Btn_Topic 0\nwait 0.5\n";
void BM_EnglishWordFrame(benchmark::State& state) { WholeFrame(state, kEnglishWord, "LearnEnglish/scene/gplay"); }
BENCHMARK(BM_EnglishWordFrame)->Unit(benchmark::kMillisecond);

// The drawing alone of that frame's list.
void BM_EnglishWordDrawOnly(benchmark::State& state) {
    kp::Debug::SetQuiet(true);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    auto session = Open(state, *backend, kEnglishWord, "LearnEnglish/scene/gplay");
    if (!session) return;
    const kp::DrawList list = session->world()->Get<kp::RenderModule>().lastList();
    for (auto _ : state) backend->Draw(list, kp::Color(1, 1, 1, 1));
    Report(state, kFrameTargetMs);
}
BENCHMARK(BM_EnglishWordDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_PlayroomFrame" + suffix).c_str(), PlayroomFrame)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_MenuFrame" + suffix).c_str(), MenuFrame)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RunnerFrame" + suffix).c_str(), RunnerFrame)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_QuizFrame" + suffix).c_str(), QuizFrame)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kp::bench::BestRoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double playroom = reporter.Best("BM_PlayroomFrame");
    // The menu and the quiz are held to the play room's frame; the runner to 2 ms of CPU whatever
    // the play room takes.
    const std::pair<const char*, const char*> targets[] = {
        {"BM_MenuFrame", "ratio <= 1.3"}, {"BM_QuizFrame", "ratio <= 1.3"}, {"BM_RunnerFrame", "frame <= 2 ms"}};
    for (const auto& [name, target] : targets) {
        const double frame = reporter.Best(name);
        if (playroom > 0 && frame > 0)
            std::printf("best of %d rounds: %s %.3f ms, play room frame %.3f ms: ratio %.2f (target %s)\n", kRounds,
                        name + 3, frame / 1e3, playroom / 1e3, frame / playroom, target);
    }
    return 0;
}
