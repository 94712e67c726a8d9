// Every picture of every built scene is drawn at the size it was baked: a scaled copy is blurry
// and takes the renderer's slow path. Each scene of the build list is opened, every object in it
// switched on and made visible (panels that open later or fade in, rooms under a game), and one
// draw list made.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "content/Minigames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace kp::test {
namespace {

// Pictures whose drawn size a scene animates on purpose, by the path of the object that draws them.
const std::set<std::string> kAnimatedScale = {
    "BalloonGame/ui/Excellent",                             // the praise star grows in and pulses
    "GPlay/babyphone/phone_body/pn_phone/img_numbersceen",  // the pressed digit pops
    "GPlay/babyphone/phone_body/pn_messenger/messenger",    // the bubble pops in
};

TEST(BakedSize, EverySpriteOfEveryBuiltSceneIsDrawnAtItsBakedSize) {
    std::ostringstream trace;
    ScriptRunner runner({}, trace);
    ASSERT_TRUE(runner.RunLine("set-int Tutorial 1"));
    ASSERT_TRUE(runner.RunLine("launch"));
    ASSERT_TRUE(runner.RunLine("wait 6"));
    ASSERT_TRUE(SpriteLibrary::Current().Has("background_menu")) << "no baked atlas index";
    std::set<std::string> problems;  // once each, though the menu survives into every later scene
    for (const content::SceneEntry& entry : content::Minigames()) {
        if (entry.scene == "Launch") continue;
        SCOPED_TRACE(entry.scene);
        ASSERT_TRUE(runner.RunLine("open " + entry.scene));
        runner.Frames(3);
        World& w = *runner.world();
        std::vector<GameObject*> all;  // collected first: switching one on may add objects
        w.Walk([&](GameObject& g) { all.push_back(&g); });
        // Hidden however it is: an inactive parent, a switched-off canvas (a room game turns its
        // room's off while it plays), a transparent group above, a faded graphic. Canvases after
        // every object is on, as switching one on may switch a canvas off.
        for (GameObject* g : all) g->SetActive(true);
        for (GameObject* g : all) {
            for (Canvas* canvas : g->GetComponents<Canvas>()) canvas->SetEnabled(true);
            for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) group->alpha = 1.f;
            for (Graphic* graphic : g->GetComponents<Graphic>()) graphic->color.a = 1.f;
        }
        w.Get<RenderModule>().Render();
        for (const DrawItem& item : w.Get<RenderModule>().lastList().items()) {
            if (item.kind != DrawKind::Sprite || !SpriteLibrary::Current().Has(item.sprite)) continue;
            if (kAnimatedScale.count(item.source)) continue;
            const Vector2 baked = SpriteLibrary::Current().PixelSize(item.sprite);
            if (std::fabs(item.rect.width - baked.x) > 1.f || std::fabs(item.rect.height - baked.y) > 1.f) {
                std::ostringstream line;
                line << item.source << " draws " << item.sprite << " at " << item.rect.width << "x" << item.rect.height
                     << ", baked at " << baked.x << "x" << baked.y;
                problems.insert(line.str());
            }
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace kp::test
