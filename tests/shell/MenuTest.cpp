#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Addresses.h"
#include "engine/storage/JsonRecord.h"
#include "shell/LoadingScenesControll.h"
#include "shell/Menu_PrincessBaby.h"
#include "tests/shell/MenuTestFixture.h"

namespace kp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(MenuTest, FirstRunOpensTheBabyPhoneWithoutAnInterstitial) {
    // Nothing is stored beforehand, which makes this a first run. The menu opens room 1 at once,
    // marks the run as done by storing 1 and counts it as an opening.
    OpenMenu();
    EXPECT_EQ(BuildsOf("GPlay"), 1);
    EXPECT_EQ(MenuDemoControl::ID_game.get(), 1);
    EXPECT_TRUE(MenuDemoControl::isLoading.get());
    EXPECT_THAT(AdPositions(), IsEmpty());
    EXPECT_EQ(Prefs::GetInt("Tutorial"), 1);
    EXPECT_EQ(Prefs::GetInt("count_rate"), 1);
    EXPECT_TRUE(Prefs::HasKey("rate"));
    EXPECT_FALSE(MenuShown());
}

TEST_F(MenuTest, LaterRunsStayOnTheMenuWithTheStoredCounters) {
    // With the first run marked as done the menu stays visible, opens nothing and leaves the
    // stored count of 4 untouched.
    Prefs::SetInt("Tutorial", 1);
    Prefs::SetInt("count_rate", 4);
    OpenMenu();
    EXPECT_EQ(BuildsOf("GPlay"), 0);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Prefs::GetInt("count_rate"), 4);
    EXPECT_EQ(Prefs::GetInt("rate"), 0);
}

// One menu button: the operation to call and the scene, event name and placement that must result
// from it.
struct Opening {
    const char* op;
    const char* scene;
    const char* analytics;
    const char* position;  // interstitial placement's name
};

class MenuOpeningTest : public MenuTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(MenuOpeningTest, OpensOnceThenShowsTheSurvivingRootAgain) {
    const Opening& o = GetParam();
    Prefs::SetInt("Tutorial", 1);
    // Locked minigames would offer a video instead of opening, so the record is filled before the
    // menu reads it.
    AllUnlocked();
    OpenMenu();
    // With 0 the interstitial is asked for on opening. The second half switches to 1, where an
    // opening asks for none and the list keeps its single entry.
    SetAdsMiniGame(0);
    Behaviour& hub = menu();
    // The button is invoked by its registered name on the base type, so the test also fails when
    // an operation is missing from the class's table.
    hub.Class().Find(o.op)->invoke(hub, {});
    Frames(1);
    EXPECT_EQ(BuildsOf(o.scene), 1);
    EXPECT_THAT(MiniGames(), ElementsAre(o.analytics));
    EXPECT_THAT(AdPositions(), ElementsAre(o.position));
    EXPECT_EQ(Prefs::GetInt("count_rate"), 1);
    EXPECT_FALSE(MenuShown());

    // Puts the scene into the state it has after a return to the menu: the minigame's root is
    // hidden but alive. The second press then has to activate it again and build nothing.
    roots[o.scene]->SetActive(false);
    menu().menu->SetActive(true);
    SetAdsMiniGame(1);
    hub.Class().Find(o.op)->invoke(hub, {});
    Frames(1);
    EXPECT_EQ(BuildsOf(o.scene), 1) << "a second opening shows the root instead of loading";
    EXPECT_TRUE(roots[o.scene]->activeSelf());
    EXPECT_THAT(AdPositions(), ElementsAre(o.position)) << "ads_mini_game 1 asks on the way back only";
    // Showing the surviving root counts as an opening too, so the count goes from 1 to 2 although
    // the scene was built once.
    EXPECT_EQ(Prefs::GetInt("count_rate"), 2);
}

// Button and scene names don't always match: Btn_Unicorn opens "Gameplay" and Btn_English opens
// "LearnEnglish". The scene name has to be the registered one, because builds and roots are looked
// up by it.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuOpeningTest,
                         ::testing::Values(Opening{"Btn_Dreshup", "Dreshup", "Game_Dresh", "play_dreshup"},
                                           Opening{"Btn_FruitNinja", "FruitNinja", "Game_Ninja", "play_FruitNinja"},
                                           Opening{"Btn_Firework", "Firework", "Game_Firework", "play_firework"},
                                           Opening{"Btn_English", "LearnEnglish", "Game_English", "play_english"},
                                           Opening{"Btn_Unicorn", "Gameplay", "Game_Unicorn", "play_unicorn"},
                                           Opening{"Btn_Graft_picture", "Graft_picture", "Game_Graft",
                                                   "play_GraftPicture"}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(MenuTest, TheAlbumIsLoadedOnEveryOpeningAndAsksAfterOpening) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    // The album has no surviving root to show again, so two presses build it twice. It shares its
    // placement name with the graft picture button.
    menu().BTN_Draw();
    Frames(1);
    menu().BTN_Draw();
    Frames(1);
    EXPECT_EQ(BuildsOf("Album"), 2);
    EXPECT_THAT(AdPositions(), ElementsAre("play_GraftPicture", "play_GraftPicture"));
    EXPECT_THAT(MiniGames(), ElementsAre("Game_Draw", "Game_Draw"));
}

TEST_F(MenuTest, FireworksMarkThemselvesOpen) {
    AllUnlocked();
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    menu().Btn_Firework();
    // Checked without stepping a frame: the flag is set by the call itself, before the scene has
    // been built.
    EXPECT_TRUE(menu().is_fire);
}

TEST_F(MenuTest, AFlagWithoutALiveControllerLoadsTheSceneAgain) {
    AllUnlocked();
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    menu().Btn_FruitNinja();
    Frames(1);
    // The menu still remembers that it opened this minigame, but the object behind that memory is
    // gone. The next press must notice this and load the scene again instead of activating a dead
    // root.
    Object::Destroy(roots["FruitNinja"].get());
    Frames(1);
    menu().Btn_FruitNinja();
    Frames(1);
    EXPECT_EQ(BuildsOf("FruitNinja"), 2);
    EXPECT_TRUE(log.Contains("no live controller of \"FruitNinja\""));
}

TEST_F(MenuTest, PlayRoomInterstitialFollowsTheIdOnlyAfterTheFirstRun) {
    Prefs::SetInt("Tutorial", 1);
    AllUnlocked();
    OpenMenu();
    // All four ids are requested before a frame is stepped. Rooms 1 to 3 each ask for their own
    // placement and room 4 asks for none. The room scene is built once, for the last id, 4.
    for (int id : {1, 2, 3, 4}) menu().Next_Scene(id);
    Frames(1);
    EXPECT_THAT(AdPositions(), ElementsAre("babyphone", "play_ballon", "play_music"));
    EXPECT_EQ(BuildsOf("GPlay"), 1);
    EXPECT_EQ(MenuDemoControl::ID_game.get(), 4);
}

TEST_F(MenuTest, LockedButtonsWithoutAVideoChangeNothing) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    // These four minigames start out locked and no video is available. The press must end before
    // anything is counted, opened or logged; not even a failed impression may appear.
    for (auto op : {&MenuDemoControl::Btn_Dreshup, &MenuDemoControl::Btn_FruitNinja, &MenuDemoControl::Btn_Firework,
                    &MenuDemoControl::Btn_Unicorn})
        (menu().*op)();
    Frames(1);
    EXPECT_TRUE(builds.empty());
    EXPECT_THAT(analytics.Events(), IsEmpty());
    EXPECT_EQ(Prefs::GetInt("count_rate"), 0);
    EXPECT_TRUE(MenuShown());
}

TEST_F(MenuTest, TheRewardUnlocksStoresAndOpensWithoutAnInterstitial) {
    Prefs::SetInt("Tutorial", 1);
    ads.SetRewardedAvailable(true);
    OpenMenu();
    EXPECT_TRUE(locks[3]->activeSelf());
    // The press only starts the video. Scene, lock icon and record change when the reward arrives,
    // so a video that is started but never rewarded unlocks nothing.
    menu().Btn_FruitNinja();
    EXPECT_THAT(AdPositions(), ElementsAre("unlock_gamefruit"));
    EXPECT_EQ(BuildsOf("FruitNinja"), 0);
    EarnReward();
    EXPECT_EQ(BuildsOf("FruitNinja"), 1);
    EXPECT_FALSE(locks[3]->activeSelf());
    Data_minigame stored;
    ASSERT_TRUE(JsonRecord::Read(Prefs::GetString("unlock_minigame"), stored));
    // The starting record has entries 0 and 5 open. The reward adds entry 3, which is also the
    // index of the lock icon that disappears.
    EXPECT_EQ(stored.unlock, (std::vector<bool>{true, false, false, true, false, true, false}));
    EXPECT_THAT(AdPositions(), ElementsAre("unlock_gamefruit")) << "no interstitial after a reward";
    EXPECT_THAT(MiniGames(), ElementsAre("Game_Ninja"));
    // A second reward with no new video must find nothing to run; otherwise the minigame would be
    // opened and counted twice.
    EarnReward();
    EXPECT_THAT(MiniGames(), ElementsAre("Game_Ninja")) << "one video opens the minigame once";
    EXPECT_EQ(Prefs::GetInt("count_rate"), 1);
}

TEST_F(MenuTest, TheLockedMusicRoomOffersTheVideoAndStillAsksForItsInterstitial) {
    Prefs::SetInt("Tutorial", 1);
    ads.SetRewardedAvailable(true);
    OpenMenu();
    // Room numbers start at 1 and record entries at 0, so room 3 is entry 2. One press asks for
    // the unlocking video and for the room's interstitial, in that order.
    menu().Next_Scene(3);
    EXPECT_THAT(AdPositions(), ElementsAre("unlock_gamemusic", "play_music"));
    EarnReward();
    EXPECT_EQ(BuildsOf("GPlay"), 1);
    EXPECT_EQ(MenuDemoControl::ID_game.get(), 3);
    EXPECT_TRUE(menu().unlockRecord().IsUnlocked(2));
}

TEST_F(MenuTest, ARewardArrivingAfterTheMenuIsGoneDoesNothing) {
    Prefs::SetInt("Tutorial", 1);
    ads.SetRewardedAvailable(true);
    OpenMenu();
    menu().Btn_Unicorn();
    // The stored action outlives the menu that supplied it. When the reward comes in, the action
    // has to detect that the menu is gone and neither open the scene nor write the record.
    Object::Destroy(menu().gameObject());
    Frames(1);
    EarnReward();
    EXPECT_EQ(BuildsOf("Gameplay"), 0);
    EXPECT_EQ(Prefs::GetString("unlock_minigame"), "");
}

// A stored text as found at start-up and the full list of unlock flags the menu must make of it.
struct StoredRecord {
    const char* name;
    const char* text;
    std::vector<bool> expected;
};

class MenuRecordTest : public MenuTest, public ::testing::WithParamInterface<StoredRecord> {};

TEST_P(MenuRecordTest, AnyStoredRecordEndsAsAFullRecordAndMatchingIcons) {
    Prefs::SetInt("Tutorial", 1);
    Prefs::SetString("unlock_minigame", GetParam().text);
    OpenMenu();
    EXPECT_EQ(menu().unlockRecord().unlock, GetParam().expected);
    // A lock icon is visible while its minigame is locked, so it is always the opposite of the
    // flag at the same index.
    for (std::size_t i = 0; i < locks.size(); ++i) EXPECT_EQ(locks[i]->activeSelf(), !GetParam().expected[i]) << i;
}

// The record of a new player: seven entries, of which 0 and 5 are open.
const std::vector<bool> kStart{true, false, false, false, false, true, false};
// Repair works entry by entry. A readable entry is kept, and one that is missing, null or of the
// wrong type takes the starting value of the same position. For example, [false,true] keeps its
// two entries and takes entries 2 to 6 from the start, giving false, true, false, false, false,
// true, false. Text with no readable entry gives the whole starting record, and entries beyond the
// seventh are kept.
INSTANTIATE_TEST_SUITE_P(Stored, MenuRecordTest,
                         ::testing::Values(StoredRecord{"Absent", "", kStart},
                                           StoredRecord{"Full",
                                                        R"({"unlock":[false,true,true,true,true,false,true]})",
                                                        {false, true, true, true, true, false, true}},
                                           StoredRecord{"ShortIsPaddedFromTheStart",
                                                        R"({"unlock":[false,true]})",
                                                        {false, true, false, false, false, true, false}},
                                           StoredRecord{"LongerKeepsItsExtraEntries",
                                                        R"({"unlock":[true,true,true,true,true,true,true,true,false]})",
                                                        {true, true, true, true, true, true, true, true, false}},
                                           StoredRecord{"Malformed", "{\"unlock\":[tru", kStart},
                                           StoredRecord{"ANullEntryTakesItsStartValue",
                                                        R"({"unlock":[false,true,null,true,true,false,true]})",
                                                        {false, true, false, true, true, false, true}},
                                           StoredRecord{"CutShortKeepsTheEntriesBeforeTheCut",
                                                        R"({"unlock":[false,true,true,tr)",
                                                        {false, true, true, false, false, true, false}},
                                           StoredRecord{"WrongTypes", R"({"unlock":[1,"x"]})", kStart},
                                           StoredRecord{"NotAnObject", "[true,true]", kStart}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OneUnreadableEntryCostsNoEarlierUnlock) {
    Prefs::SetInt("Tutorial", 1);
    // Entry 2 can't be read and falls back to false. The reward then opens entry 3, while 1 and 4,
    // opened earlier, must survive.
    const std::string damaged = R"({"unlock":[true,true,null,false,true,true,false]})";
    Prefs::SetString("unlock_minigame", damaged);
    ads.SetRewardedAvailable(true);
    OpenMenu();
    menu().Btn_FruitNinja();
    EarnReward();
    Data_minigame stored;
    ASSERT_TRUE(JsonRecord::Read(Prefs::GetString("unlock_minigame"), stored));
    EXPECT_EQ(stored.unlock, (std::vector<bool>{true, true, false, true, true, true, false}));
    // The damaged text is kept word for word under a second key, because saving the reward
    // overwrites the first one. It is reported in a single log line.
    EXPECT_EQ(Prefs::GetString("unlock_minigame_unreadable"), damaged);
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& line) { return line.find("unlock_minigame_unreadable") != std::string::npos; }),
              1);
}

TEST_F(MenuTest, TheUnlockActionOfAnUnknownIndexIsIgnored) {
    // A record of two entries makes 9, -1 and 7 out of range. Unlock must neither grow the list
    // nor write outside it, and IsUnlocked answers false.
    Data_minigame record{{true, false}};
    record.Unlock(9);
    record.Unlock(-1);
    EXPECT_EQ(record.unlock, (std::vector<bool>{true, false}));
    EXPECT_FALSE(record.IsUnlocked(7));
    EXPECT_TRUE(log.Contains("lock index 9"));
}

TEST_F(MenuTest, RatePanelIsDueAfterTenOpeningsUntilFiveStars) {
    Prefs::SetInt("Tutorial", 1);
    // One below the limit: at 9 the panel stays hidden, and the opening a few lines down brings
    // the count to 10, from which it is due.
    Prefs::SetInt("count_rate", 9);
    AllUnlocked();
    OpenMenu();
    menu().set_rate();
    EXPECT_FALSE(menu().panel_rate->activeSelf());
    menu().Btn_Graft_picture();
    menu().menu->SetActive(true);
    menu().set_rate();
    EXPECT_TRUE(menu().panel_rate->activeSelf());
    EXPECT_TRUE(log.Contains("rate"));

    // Four stars leave "rate" at 0, so the answer thanks the player but doesn't settle the matter.
    // The change of panels comes about a second later, hence the 1.1 seconds.
    menu().click_4star();
    EXPECT_EQ(Prefs::GetInt("rate"), 0);
    Seconds(1.1);
    EXPECT_FALSE(menu().panel_rate->activeSelf());
    EXPECT_TRUE(menu().panel_thankrate->activeSelf());
    menu().back2();
    menu().set_rate();
    EXPECT_TRUE(menu().panel_rate->activeSelf()) << "four stars leave the panel due";

    // Five stars store 1 at once, before the delay has passed. From then on set_rate does nothing
    // although the count is still high enough; the stars are switched off again when the delay
    // ends.
    menu().click_5star();
    EXPECT_TRUE(menu().star5->activeSelf());
    EXPECT_EQ(Prefs::GetInt("rate"), 1);
    Seconds(1.1);
    EXPECT_FALSE(menu().star1->activeSelf());
    menu().set_rate();
    EXPECT_FALSE(menu().panel_rate->activeSelf());
}

TEST_F(MenuTest, DismissingThePanelStartsTheCountAgain) {
    Prefs::SetInt("Tutorial", 1);
    // Already above ten, so the menu shows the panel while opening, without a call to set_rate.
    Prefs::SetInt("count_rate", 12);
    OpenMenu();
    ASSERT_TRUE(menu().panel_rate->activeSelf());
    menu().click_2start();
    EXPECT_TRUE(menu().star2->activeSelf());
    EXPECT_FALSE(menu().star3->activeSelf());
    // Closing the panel without five stars puts the count back to 0, so ten more openings are
    // needed before it returns.
    menu().back1();
    EXPECT_FALSE(menu().panel_rate->activeSelf());
    EXPECT_EQ(Prefs::GetInt("count_rate"), 0);
}

TEST_F(MenuTest, ThePrincessBabyPartAsksForThePanelWhenShown) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    GameObject* part = world->CreateObject("part", menu().menu->transform());
    part->SetActive(false);
    part->AddComponent<Menu_PrincessBaby>();
    // The count is raised only after the menu has opened, so the menu's own check found nothing
    // due. The panel must then come from the part's activation, within that same call.
    Prefs::SetInt("count_rate", 10);
    part->SetActive(true);
    EXPECT_TRUE(menu().panel_rate->activeSelf());
}

TEST_F(MenuTest, ASecondMenuRemovesItself) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    MenuDemoControl* first = &menu();
    // The later menu gives way: the published one stays the first, and only one component is left.
    OpenMenu();
    EXPECT_EQ(&menu(), first);
    EXPECT_EQ(world->FindObjectsOfType<MenuDemoControl>().size(), 1u);
}

TEST_F(MenuTest, PlayGoesThroughTheLoadingScreenWhenThereIsOne) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    // No loading screen is assigned yet, so Play opens the named scene directly.
    menu().NextScenes = "Firework";
    menu().Play();
    Frames(1);
    EXPECT_EQ(BuildsOf("Firework"), 1);

    GameObject* screen = world->CreateObject("loading");
    // The screen is inactive when its component is added; Play has to activate it, pass on the
    // scene name and stop game time. The screen still finishes its wait, because it counts real
    // time.
    screen->SetActive(false);
    menu()._loading = screen->AddComponent<LoadingScenesControll>();
    menu().NextScenes = "Dreshup";
    menu().Play();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(menu()._loading->NextScenes, "Dreshup");
    EXPECT_EQ(world->timeScale(), 0.f);
}

TEST_F(MenuTest, MoreGamesOpenCheckedAddressesAndShowTheDownloadedPicture) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    // Five requests, three of them opened. The web addresses pass, the file address and the
    // malformed id are dropped without a trace in the list, and a plain application id is turned
    // into its store page.
    menu().OnClickMoregame("https://example.org/more");
    menu().OnClickMoregame("file:///etc/passwd");
    menu().Moregame1("org.example.game");
    menu().Moregame1("https://example.org/app");
    menu().Moregame1("../bad id");
    ASSERT_EQ(urls.Opened().size(), 3u);
    EXPECT_EQ(urls.Opened()[0], "https://example.org/more");
    EXPECT_EQ(urls.Opened()[1], StorePageAddress("org.example.game"));
    EXPECT_EQ(urls.Opened()[2], "https://example.org/app");

    std::vector<std::pair<std::string, int>> shown;
    menu().showPicture = [&](GameObject& g, const Picture& p) { shown.emplace_back(g.name, p.width); };
    GameObject* a = world->CreateObject("a");
    GameObject* b = world->CreateObject("b");
    menu().StartCoroutine(menu().DisplayMoregame("https://example.org/p.png", a, b));
    // The download hasn't been completed, so the coroutine must still be waiting and may not have
    // shown anything.
    Frames(2);
    EXPECT_TRUE(shown.empty());
    // Four by two pixels at four bytes each make the 32 bytes. The same picture is then shown on
    // both objects, first `a`, then `b`.
    pictures.CompleteNext(Picture{4, 2, std::vector<std::uint8_t>(32)});
    Frames(2);
    EXPECT_THAT(shown, ElementsAre(std::pair<std::string, int>{"a", 4}, std::pair<std::string, int>{"b", 4}));
    EXPECT_TRUE(log.Contains("Lay dc data anh"));
}

TEST_F(MenuTest, AFailedMoreGamesDownloadLeavesTheImagesAlone) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    int shown = 0;
    menu().showPicture = [&](GameObject&, const Picture&) { ++shown; };
    GameObject* a = world->CreateObject("a");
    menu().StartCoroutine(menu().DisplayMoregame("https://example.org/p.png", a, nullptr));
    // An empty result stands for a failed download. The log line appears here as well as after a
    // success, so it can't be used to tell the two apart.
    pictures.CompleteNext(std::nullopt);
    Frames(2);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(log.Contains("Lay dc data anh"));
}

TEST_F(MenuTest, QuitAndTheRewardInterstitial) {
    Prefs::SetInt("Tutorial", 1);
    OpenMenu();
    // This asks for an interstitial under the placement "ads_reward"; no rewarded video has to be
    // available for it.
    menu().reward_fullads();
    EXPECT_THAT(AdPositions(), ElementsAre("ads_reward"));
    // Quitting is only a request to the world, which lets the test check it and end normally.
    menu().QQQQQ();
    EXPECT_TRUE(world->quitRequested());
}

}  // namespace
}  // namespace kp::test
