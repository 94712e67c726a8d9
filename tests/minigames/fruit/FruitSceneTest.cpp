// The fruit slicing scene as content builds it: its throws, its pieces and its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/Camera.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "minigames/fruit/Fruit_Ninja.h"
#include "minigames/fruit/Fruit_Tap.h"
#include "minigames/fruit/scene/FruitScene.h"
#include "tests/minigames/BakedSizes.h"
#include "tests/minigames/MenuHostTest.h"

namespace kp::test {
namespace {

class FruitSceneTest : public MenuHostTest {
protected:
    FruitSceneTest() : MenuHostTest({"Fruit"}) {
        atlas.Load(std::filesystem::path(KP_ASSET_DIR) / "atlas.json");
        fruitscene::BuildFruitNinja(*world);
        game = Fruit_Ninja::Instance.get().get();
    }
    // Returns the first fruit not yet sliced, or null when there is none, so callers must check
    // before using it. Sliced fruits stay under the same parent for a while and are skipped by
    // their fall flag.
    Fruit_Tap* Flying() const {
        for (Fruit_Tap* f : game->pos_parent->GetComponentsInChildren<Fruit_Tap>())
            if (!f->fall) return f;
        return nullptr;
    }
    SpriteLibrary atlas;
    Fruit_Ninja* game = nullptr;
};

TEST_F(FruitSceneTest, EveryKindRisesToBetweenHalfAndThreeQuartersOfTheScreenAndFallsBackOutOfSight) {
    ASSERT_GE(game->fruit_Obj.size(), 8u);
    std::set<std::string> kinds;
    Frames(1);
    // Sixty throws are the cap, not the goal: the loop stops as soon as each kind has been seen,
    // and the count at the end fails if the cap came first.
    for (int throws = 0; throws < 60 && kinds.size() < game->fruit_Obj.size(); ++throws) {
        Fruit_Tap* fruit = Flying();
        ASSERT_NE(fruit, nullptr);
        kinds.insert(fruit->gameObject()->name);
        EXPECT_TRUE(fruit->fruit_list.size() == 2 || fruit->fruit_list.size() == 3) << fruit->gameObject()->name;
        // Starts below the lowest point the test expects, so the first frame already replaces it.
        float top = -10.f;
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            top = std::max(top, fruit->transform()->position().y);
        }
        EXPECT_GT(top, 0.f) << fruit->gameObject()->name;
        EXPECT_LT(top, 1.8f) << fruit->gameObject()->name;
        // The screen ends at -3.6. The further 0.75 hides the fruit's upper half too, not just its
        // centre.
        EXPECT_LT(fruit->transform()->position().y, -3.6f - 0.75f) << "out of sight before it is replaced";
        Frames(6);  // its 2.5 s are up: the next is thrown
    }
    EXPECT_EQ(kinds.size(), game->fruit_Obj.size()) << "every kind comes up";
}

TEST_F(FruitSceneTest, AFlyingAndASlicedFruitDrawEveryPictureAtItsBakedSize) {
    ASSERT_GT(atlas.size(), 0u) << "the build bakes the atlas";
    std::set<std::string> seen;
    Frames(1);
    for (int throws = 0; throws < 12; ++throws) {
        // Gives the fruit time to rise into view before it is measured and cut.
        Seconds(0.8);
        Fruit_Tap* fruit = Flying();
        ASSERT_NE(fruit, nullptr);
        fruit->transform()->SetRotation(Quaternion::Identity());  // turned, a picture is redrawn anyway
        // Comparing with an empty set makes a failure print the names of the pictures that are
        // off.
        EXPECT_EQ(PicturesOffTheirBakedSize(*world, atlas), std::set<std::string>{}) << "flying";
        for (const std::string& p : PicturesDrawn(*world)) seen.insert(p);
        const Vector3 at = Camera::main()->WorldToScreenPoint(fruit->transform()->position());
        input().TouchBegan(0, {at.x, at.y});
        Frames(2);
        input().TouchEnded(0, {at.x, at.y});
        Frames(1);
        EXPECT_EQ(PicturesOffTheirBakedSize(*world, atlas), std::set<std::string>{}) << "sliced";
        for (const std::string& p : PicturesDrawn(*world)) seen.insert(p);
    }
    // A size check can't fail for a picture that was never drawn, so this proves these were on
    // screen at some point.
    for (const char* picture :
         {"fruit_board", "fruit_score_plate", "fruit_score_icon", "button_back", "juice_blob", "juice_drop"})
        EXPECT_TRUE(seen.count(picture)) << picture;
}

}  // namespace
}  // namespace kp::test
