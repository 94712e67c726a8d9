// Cost of building the draw list: walking the objects, asking each sprite for its item and
// sorting. Reported per sprite; the frame has 20 ms for everything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace kp;

constexpr int kSprites = 300;

void InstallLibrary() {
    auto library = std::make_shared<SpriteLibrary>();
    library->AddPage({"atlas.png", 1024, 1024});
    for (int i = 0; i < 8; ++i) library->Add("pic" + std::to_string(i), {0, i * 100, 0, 100, 100});
    SpriteLibrary::SetCurrent(library);
}

// `depth` 1 puts every sprite at the root; larger depths nest them in chains under parents,
// as scenes do, so that paths and world placement have more to walk.
void BuildScene(World& w, int depth) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 3.6f;
    Transform* parent = nullptr;
    for (int i = 0; i < kSprites; ++i) {
        if (i % depth == 0) parent = nullptr;
        GameObject* g = w.CreateObject("sprite" + std::to_string(i), parent);
        g->transform()->SetLocalPosition({float(i % 13) - 6.f, float(i % 7) - 3.f, 0});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = "pic" + std::to_string(i % 8);
        sr->sortingOrder = i % 5;
        parent = g->transform();
    }
}

void BM_DrawListSprites(benchmark::State& state) {
    Debug::SetQuiet(true);
    InstallLibrary();
    World w;
    BuildScene(w, int(state.range(0)));
    RenderModule& render = w.Get<RenderModule>();
    render.Render();  // warm: item storage is reused from here on
    for (auto _ : state) {
        render.Render();
        benchmark::DoNotOptimize(render.lastList().items().data());
    }
    if (render.lastList().items().size() != std::size_t(kSprites)) state.SkipWithError("not every sprite was drawn");
    state.counters["ns_per_sprite"] = benchmark::Counter(double(state.iterations()) * kSprites,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SpriteLibrary::SetCurrent(nullptr);
}
BENCHMARK(BM_DrawListSprites)->ArgName("depth")->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
