/*
 * Checks how the picture game's menu turns a saved record into thumbnails and locks, how opening
 * and leaving a picture swaps menu and gameplay, and how a rewarded ad unlocks a locked one. The
 * record is JSON in Prefs under "data_picture" with two lists, is_unlock and is_color, and the
 * scene's own values fill in entries it lacks. The game takes the record in while it is built, so
 * a test that needs one stores it before calling BuildFirstFree.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/minigames/puzzle/PuzzleTest.h"

namespace kp::test {
namespace {

// It shares is_unlock with this game's record but has no is_color, so a matching first list alone
// must not be enough to adopt it.
constexpr const char* kEnglish =
    R"({"is_unlock":[true,false,false,false,false],"is_fruitdone":[false],"is_fitmentdone":[false],)"
    R"("is_animalsdone":[false],"is_fooddone":[false],"is_personaldone":[false]})";

class JointImgGLTest : public PuzzleTest {
protected:
    // Two pictures: the first list is is_unlock and the second is_color, so picture 0 is open,
    // picture 1 is locked and neither is coloured.
    void BuildFirstFree() { Build(Picture_data{{true, false}, {false, false}}); }
    std::string Thumb(int i) const { return game->Img_btn[static_cast<std::size_t>(i)]->sprite; }
    bool Locked(int i) const { return game->img_lock[static_cast<std::size_t>(i)]->activeSelf(); }
};

TEST_F(JointImgGLTest, ThumbnailsAndLocksFollowTheStoredRecordOverTheScenesValues) {
    struct Case {
        const char* name;
        const char* stored;  // under "data_picture"; null for none
        const char* legacy;  // under "data"; null for none
        const char* thumbs;
        bool secondLocked;
        const char* storedAfter;  // "data_picture" afterwards; null when it stays absent
    };
    // Differs from the scene's values for picture 1 in both lists, so "black0 color1" without a
    // lock can't come from the scene.
    const char* const kOwn = R"({"is_unlock":[true,true],"is_color":[false,true]})";
    const Case cases[] = {
        {"first start", nullptr, nullptr, "black0 black1", true, nullptr},
        {"stored", kOwn, nullptr, "black0 color1", false, kOwn},
        {"short", R"({"is_unlock":[true],"is_color":[true]})", nullptr, "color0 black1", true,
         R"({"is_unlock":[true],"is_color":[true]})"},
        // A record of this game's shape under the old shared key is adopted once.
        {"adopted", nullptr, kOwn, "black0 color1", false, kOwn},
        // The English record under that key is not this game's and stays theirs.
        {"english", nullptr, kEnglish, "black0 black1", true, nullptr},
        // Once this game has its own record, the old key is not read again.
        {"own wins", R"({"is_unlock":[true,false],"is_color":[true,false]})", kOwn, "color0 black1", true,
         R"({"is_unlock":[true,false],"is_color":[true,false]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases need an empty store each time: "english" expects no "data_picture", although
        // "adopted" just before it had one written.
        Prefs::Install(nullptr);
        if (c.stored) Prefs::SetString("data_picture", c.stored);
        if (c.legacy) Prefs::SetString("data", c.legacy);
        // Resetting first ends the old world before the new one is made; a plain assignment would
        // construct the second while the first was still alive.
        world.reset();
        world = std::make_unique<World>(1);
        BuildFirstFree();
        EXPECT_EQ(Thumb(0) + " " + Thumb(1), c.thumbs);
        EXPECT_FALSE(Locked(0));
        EXPECT_EQ(Locked(1), c.secondLocked);
        // Reading alone must not write: on a first start the key stays absent, and the short
        // record is not padded to two entries.
        EXPECT_EQ(Prefs::HasKey("data_picture"), c.storedAfter != nullptr);
        if (c.storedAfter) {
            EXPECT_EQ(Prefs::GetString("data_picture"), c.storedAfter);
        }
        // The old key stays as it was even after its record has been adopted; a key that was not
        // set reads as empty text.
        EXPECT_EQ(Prefs::GetString("data"), c.legacy ? c.legacy : "");
    }
}

TEST_F(JointImgGLTest, AStoredTextThatDoesNotReadWholeIsKeptAsideAndItsReadableEntriesKept) {
    // The text "yes" stands where a true or false belongs. That entry is lost, but is_color is
    // intact and still gives picture 1 its coloured thumbnail.
    const std::string text = R"({"is_unlock":[true,"yes"],"is_color":[false,true]})";
    Prefs::SetString("data_picture", text);
    BuildFirstFree();
    EXPECT_EQ(Thumb(1), "color1");
    EXPECT_TRUE(Locked(1)) << "the unreadable entry takes the scene's value";
    EXPECT_EQ(Prefs::GetString("data_picture_unreadable"), text);
    EXPECT_TRUE(log.Contains("data_picture_unreadable"));
}

TEST_F(JointImgGLTest, OpeningAPictureShowsOneCopyInTheMiddleOfGameplay) {
    BuildFirstFree();
    game->Btn_Click(0);
    ASSERT_TRUE(game->img);
    EXPECT_FALSE(game->menu->activeSelf());
    EXPECT_TRUE(game->gameplay->activeSelf());
    EXPECT_EQ(game->img->transform()->parent(), game->gameplay->transform());
    const std::optional<Rect> at = ScreenRectOf(*game->img);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 0, 0.01f);
    EXPECT_NEAR(at->y, 0, 0.01f);
    EXPECT_NEAR(at->width, 1280, 0.01f) << "within the renderer's own-size slack";

    // A second opening replaces the copy; a picture that does not exist opens nothing.
    Ref<GameObject> first = game->img;
    game->Btn_Click(0);
    // Below the range, just past the last of the two pictures, and far beyond it.
    for (int id : {-1, 2, 1 << 30}) game->Btn_Click(id);
    Frames(1);
    // The reference to the first copy turns false once that object is destroyed, which needs the
    // frame above.
    EXPECT_FALSE(first);
    EXPECT_EQ(game->gameplay->transform()->childCount(), 1);
    EXPECT_EQ(game->count_select, 0);

    game->back_menu();
    Frames(1);
    EXPECT_FALSE(game->img);
    EXPECT_EQ(game->gameplay->transform()->childCount(), 0);
    EXPECT_TRUE(game->menu->activeSelf());
    EXPECT_FALSE(game->gameplay->activeSelf());
}

TEST_F(JointImgGLTest, ALockedPictureWithoutAVideoShowsTheNoVideoPanelAndStaysLocked) {
    BuildFirstFree();
    game->Btn_Click(1);
    EXPECT_TRUE(game->pn_noInternet->activeSelf());
    EXPECT_FALSE(game->img);
    EXPECT_TRUE(game->menu->activeSelf());
    // A refused unlock leaves nothing in storage, so the picture is locked on the next start as
    // well.
    EXPECT_FALSE(Prefs::HasKey("data_picture"));
    game->Back_NoInternet();
    EXPECT_FALSE(game->pn_noInternet->activeSelf());
}

TEST_F(JointImgGLTest, ARewardUnlocksAndOpensThePictureOnceForGood) {
    BuildFirstFree();
    ads.SetRewardedAvailable(true);
    game->Btn_Click(1);
    EXPECT_EQ(Impressions("unlock_imgGraft"), 1);
    EXPECT_FALSE(game->img) << "nothing before the reward";
    EarnReward();
    ASSERT_TRUE(game->img);
    EXPECT_NE(Piece("p1_a"), nullptr);
    // Just the second is_unlock entry has changed from the scene's values; unlocking does not mark
    // the picture as coloured.
    EXPECT_EQ(Prefs::GetString("data_picture"), R"({"is_unlock":[true,true],"is_color":[false,false]})");
    EXPECT_TRUE(log.Contains("ads_xongggggg"));
    // The ad service runs the kept action again on a repeated notification: nothing happens.
    Ref<GameObject> copy = game->img;
    // Emptied so that the check below sees the second notification alone, as the first has already
    // logged this text.
    log.Clear();
    EarnReward();
    // The copy opened by the first reward is still the same object, not one opened anew.
    EXPECT_TRUE(copy);
    EXPECT_FALSE(log.Contains("ads_xongggggg"));
    game->back_menu();
    EXPECT_FALSE(Locked(1));
}

TEST_F(JointImgGLTest, BackAsksForItsInterstitialOnlyWhenTheSwitchSaysSo) {
    Prefs::SetInt("Tutorial", 1);  // the menu's first run would open the baby phone
    // The switch value doubles as the expected number of ad requests: none for 0, one for 1.
    for (int sw : {0, 1}) {
        SCOPED_TRACE(sw);
        BuildFirstFree();
        RemoteConfigController::instance.get()->ads_mini_game = sw;
        GameObject* hubObject = world->CreateObject("MenuDemoControl");
        auto* hub = hubObject->AddComponent<MenuDemoControl>();
        hub->menu = world->CreateObject("menu", hubObject->transform());
        // Hidden beforehand, so that finding it active later shows Back opened it.
        hub->menu->SetActive(false);
        game->Back();
        EXPECT_FALSE(game->Scene_graftpicture->activeSelf());
        EXPECT_TRUE(hub->menu->activeSelf());
        EXPECT_EQ(Impressions("play_GraftPicture"), sw);
        Object::Destroy(hubObject);
        Object::Destroy(game->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace kp::test
