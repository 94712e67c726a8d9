// Cost of the UI per frame: the event system finding what lies under a held finger among a
// menu's worth of images, and the images laying themselves out into the draw list. Reported
// per element; the frame has 20 ms for everything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace kp;

constexpr int kPanels = 30;
constexpr int kPerPanel = 10;

// Panels of buttons, each button an image with a child image, as menus are built.
std::unique_ptr<World> MenuWorld() {
    Debug::SetQuiet(true);
    auto world = std::make_unique<World>(1);
    world->Get<InputModule>();
    world->Get<EventSystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        GameObject* panel = GameObject::Create("panel" + std::to_string(p), root->transform());
        panel->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
        for (int i = 0; i < kPerPanel / 2; ++i) {
            GameObject* b = GameObject::Create("btn" + std::to_string(i), panel->transform());
            b->AddComponent<RectTransform>()->SetCentred({-500.f + 200.f * i, -200.f + 20.f * p}, {160, 80});
            b->AddComponent<Image>()->sprite = "button";
            b->AddComponent<Button>();
            GameObject* icon = GameObject::Create("icon", b->transform());
            icon->AddComponent<RectTransform>()->SetCentred({0, 0}, {60, 60});
            icon->AddComponent<Image>()->sprite = "icon";
        }
    }
    world->RunFrames(1);
    return world;
}

void BM_FrameWithAHeldFinger(benchmark::State& state) {
    auto world = MenuWorld();
    InputModule& input = world->Get<InputModule>();
    input.TouchBegan(1, {640, 360});
    world->RunFrames(1);
    float x = 640;
    for (auto _ : state) {
        x = x > 900 ? 400 : x + 3;
        input.TouchMoved(1, {x, 360});
        world->Get<EventSystem>().OnFrameStart(*world);
        input.OnFrameStart(*world);
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kPerPanel);
}
BENCHMARK(BM_FrameWithAHeldFinger)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
    auto world = MenuWorld();
    RenderModule& render = world->Get<RenderModule>();
    for (auto _ : state) {
        render.Render();
        benchmark::DoNotOptimize(render.lastList().items().size());
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kPerPanel);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
