// The built dress-up draws every picture at the size it was baked at: the buttons and panels
// through their elements, the princess through every attachment of every item.
#include "minigames/dressup/scene/DressupScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/dressup/Princess_Controll.h"
#include "tests/minigames/dressup/DressupTest.h"

namespace kp::test {
namespace {

class DressupSceneTest : public DressupTest {
protected:
    // The base fixture is already up when this runs. The current library is global state, so the
    // destructor takes it back for the tests that follow.
    DressupSceneTest() {
        auto library = std::make_shared<SpriteLibrary>();
        library->Load(std::string(KP_ASSET_DIR) + "/atlas.json");
        SpriteLibrary::SetCurrent(library);
    }
    ~DressupSceneTest() override { SpriteLibrary::SetCurrent(nullptr); }
};

// Both sizes are in pixels; the small tolerance absorbs float rounding from layout and unit
// conversion.
void ExpectSize(Vector2 drawn, Vector2 baked, const std::string& what) {
    EXPECT_NEAR(drawn.x, baked.x, 0.01f) << what;
    EXPECT_NEAR(drawn.y, baked.y, 0.01f) << what;
}

TEST_F(DressupSceneTest, EveryPictureIsDrawnAtItsBakedSize) {
    const SpriteLibrary& pictures = SpriteLibrary::Current();
    ASSERT_GT(pictures.size(), 0u) << "no baked atlas index";
    {
        // The block closes the build scope before any frame runs, so the scene is complete when
        // its components start working.
        World::BuildScope scope(*world);
        dressupscene::BuildDreshup(*world);
    }
    Frames(2);
    Princess_Controll* c = Princess_Controll::Instance.get().get();
    ASSERT_NE(c, nullptr);

    int images = 0;
    world->Walk([&](GameObject& g) {
        const Image* image = g.GetComponent<Image>();
        auto* rect = g.GetComponent<RectTransform>();
        // Leaves out images without a picture, which have no baked size, and objects outside the
        // dress-up's own scene.
        if (!image || image->sprite.empty() || !rect || !g.transform()->IsChildOf(c->scene->transform())) return;
        ++images;
        const Rect drawn = rect->Refresh();
        ExpectSize({drawn.width, drawn.height}, pictures.PixelSize(image->sprite), g.Path());
    });
    // Eight categories of six items with three images each make 144. The count keeps the test from
    // passing when the walk matched nothing.
    EXPECT_GT(images, 8 * 6 * 3) << "each item's button, picture and badge";

    const SkeletonData& skeleton = *c->princess_ani->skeletonData;
    // Each row names a slot and points to the controller member holding that slot's attachment
    // names.
    for (const Princess_Controll::SlotRow& row : Princess_Controll::OutfitRows())
        for (const std::string& name : c->*row.table) {
            const AttachmentData* a = skeleton.FindAttachment(row.slot, name);
            ASSERT_NE(a, nullptr) << row.slot << " " << name;
            // Attachments are measured in world units, so their size is scaled to pixels before
            // comparing.
            ExpectSize(a->size * SpriteLibrary::kPixelsPerUnit, pictures.PixelSize(a->sprite), a->sprite);
        }
}

}  // namespace
}  // namespace kp::test
