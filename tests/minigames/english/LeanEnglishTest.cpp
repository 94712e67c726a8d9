/*
 * Runs the topic menu from its start to leaving it: which locks it shows, what a tap on an open or
 * locked topic does, how a rewarded video unlocks one, and where the record is stored. At the
 * start the record comes from the English key, or else from an English record under the legacy
 * key, or else from the scene. An earned video changes the record, stores it under the English key
 * and opens the topic. What a start should find in Prefs is therefore set before Build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "tests/minigames/english/EnglishTest.h"

namespace kp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LeanEnglishTest = EnglishTest;

// Shares is_unlock with the English record, but is_color marks it as the puzzle's, so it must be
// neither taken over nor overwritten.
const char* const kPuzzleRecord = R"({"is_unlock":[true,true,true,false],"is_color":[true,false,false,false]})";

TEST_F(LeanEnglishTest, AFirstStartShowsTheScenesLocksAndAnOpenTopicOpensItsFirstWord) {
    Build();
    EXPECT_EQ(Lean_English::Instance.get().get(), english);
    EXPECT_TRUE(Shown(english->menu));
    EXPECT_FALSE(Shown(english->gplay));
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, true, true, true}));
    english->Btn_Topic(1);
    EXPECT_FALSE(Shown(english->menu));
    EXPECT_TRUE(Shown(english->gplay));
    EXPECT_EQ(game->img->sprite, "picture_BED");
    EXPECT_THAT(AdPositions(), IsEmpty());
    EXPECT_FALSE(Prefs::HasKey(Lean_English::kStoreKey)) << "nothing to store before an unlock";
}

TEST_F(LeanEnglishTest, ALockedTopicWithoutAVideoShowsTheNoVideoPanelAndUnlocksNothing) {
    Build();
    // Opened by hand to show that the tap closes it when the other panel appears.
    english->pn_unlock->SetActive(true);
    // Topic 2 exists and is locked; 7 and -1 are no topics and must take the same path.
    for (int topic : {2, 7, -1}) {
        SCOPED_TRACE(topic);
        english->Btn_Topic(topic);
        EXPECT_EQ(english->count_select, topic);
        EXPECT_TRUE(Shown(english->pn_nointernet));
        EXPECT_FALSE(Shown(english->pn_unlock));
        EXPECT_TRUE(Shown(english->menu));
        english->Ok_Internet();
        EXPECT_FALSE(Shown(english->pn_nointernet));
    }
    EXPECT_THAT(AdPositions(), IsEmpty()) << "no video is asked for while none is available";
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(LeanEnglishTest, AnEarnedVideoUnlocksStoresUnderItsOwnKeyAndOpensTheTopic) {
    Prefs::SetString(Lean_English::kLegacyKey, kPuzzleRecord);
    ads.SetRewardedAvailable(true);
    Build();
    english->Btn_Topic(2);
    EXPECT_THAT(AdPositions(), ElementsAre("unlock_imgUnicorn"));
    ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
    // 0.5 s is short of the 0.6 s that both waits take together, and the further 0.2 s goes past
    // it.
    Seconds(0.5);
    EXPECT_TRUE(Shown(english->btn_lock[2])) << "the action waits 0.3 s after the ad service's own 0.3 s";
    Seconds(0.2);
    EXPECT_FALSE(Shown(english->btn_lock[2]));
    EXPECT_TRUE(Shown(english->gplay));
    EXPECT_FALSE(Shown(english->menu));
    EXPECT_EQ(game->img->sprite, "picture_CAT");
    Data_EL stored;
    ASSERT_TRUE(JsonRecord::Read(Prefs::GetString(Lean_English::kStoreKey), stored));
    EXPECT_EQ(stored.is_unlock, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Prefs::GetString(Lean_English::kLegacyKey), kPuzzleRecord);

    // The menu is brought back first, so that a second opening would show.
    game->Back_menu();
    EarnReward();  // a repeated notification of the same video
    EXPECT_FALSE(Shown(english->gplay)) << "one video unlocks and opens once";
}

// Differs from the scene's flags in topics 1, 2 and 3, so the locks show which record was used.
const char* const kOldEnglishRecord =
    R"({"is_unlock":[true,false,true,true,false],"is_fruitdone":[true],)"
    R"("is_fitmentdone":[],"is_animalsdone":[],"is_fooddone":[],"is_personaldone":[]})";
const char* const kOwnRecord = R"({"is_unlock":[true,true,false,false,true],"is_fruitdone":[],"is_fitmentdone":[],)"
                               R"("is_animalsdone":[],"is_fooddone":[],"is_personaldone":[]})";

struct OldKeyCase {
    const char* name;
    const char* legacy;
    const char* stored;  // under the own key before the start, or null
    // The locks expected on screen, the inverse of the flags: unlock flags true, false, true,
    // true, false give false, true, false, false, true.
    std::vector<bool> locks;
    bool adopted;
    // GoogleTest finds this function by its argument type and prints the case name in place of the
    // raw bytes.
    friend void PrintTo(const OldKeyCase& c, std::ostream* os) { *os << c.name; }
};
const OldKeyCase kOldKeyCases[] = {
    {"EnglishRecordTakenOver", kOldEnglishRecord, nullptr, {false, true, false, false, true}, true},
    {"PuzzleRecordLeftAlone", kPuzzleRecord, nullptr, {false, false, true, true, true}, false},
    {"OwnKeyWins", kOldEnglishRecord, kOwnRecord, {false, false, true, true, false}, false},
};

class LeanEnglishOldKeyTest : public EnglishTest, public ::testing::WithParamInterface<OldKeyCase> {};

TEST_P(LeanEnglishOldKeyTest, ARecordUnderTheOldKeyIsTakenOverOnceAndOnlyWhenItIsThisOne) {
    const OldKeyCase& c = GetParam();
    Prefs::SetString(Lean_English::kLegacyKey, c.legacy);
    if (c.stored) Prefs::SetString(Lean_English::kStoreKey, c.stored);
    Build();
    EXPECT_EQ(Locks(), c.locks);
    EXPECT_EQ(Prefs::GetString(Lean_English::kLegacyKey), c.legacy) << "the old key is never written";
    if (c.adopted) {
        Data_EL taken;
        ASSERT_TRUE(JsonRecord::Read(Prefs::GetString(Lean_English::kStoreKey), taken));
        EXPECT_EQ(taken.is_unlock, (std::vector<bool>{true, false, true, true, false}));
        // The old record holds one fruit entry; the other two are padded from the scene's three.
        EXPECT_EQ(taken.is_fruitdone, (std::vector<bool>{true, false, false}));
        // Taken over once: what is stored under the own key from now on is what counts.
        Prefs::SetString(Lean_English::kStoreKey, kOwnRecord);
        // The legacy key still holds the English record, so a second takeover would bring its
        // locks back here.
        english->Load_data();
        EXPECT_EQ(Locks(), (std::vector<bool>{false, false, true, true, false}));
    } else if (!c.stored) {
        EXPECT_FALSE(Prefs::HasKey(Lean_English::kStoreKey));
    }
}

// The generator names each test after its case; GoogleTest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LeanEnglishOldKeyTest, ::testing::ValuesIn(kOldKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeanEnglishTest, ADamagedStoredRecordKeepsItsReadableUnlocksAndIsKeptAside) {
    // Entry 2 is null and entry 4 is cut off, so both keep the scene's false; entries 0, 1 and 3
    // are read.
    const char* const damaged = R"({"is_unlock":[true,true,null,true,tru)";
    Prefs::SetString(Lean_English::kStoreKey, damaged);
    Build();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, true, false, true}));
    // The damaged text is kept under a second key, so the Save_data that follows does not lose it.
    EXPECT_EQ(Prefs::GetString(JsonRecord::UnreadableKey(Lean_English::kStoreKey)), damaged);
    english->Save_data();
    Data_EL stored;
    JsonRecord::Read(Prefs::GetString(Lean_English::kStoreKey), stored);
    EXPECT_EQ(stored.is_unlock, (std::vector<bool>{true, true, false, true, false}));
}

TEST_F(LeanEnglishTest, EveryOpeningStartsOnTheTopicMenuWithTheStoredLocks) {
    Build();
    english->Btn_Topic(0);
    // Stored after Build, so the open locks can come only from the reopening below.
    AllUnlocked();
    english->scene->SetActive(false);
    english->scene->SetActive(true);
    EXPECT_TRUE(Shown(english->menu));
    EXPECT_FALSE(Shown(english->gplay));
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(LeanEnglishTest, BackAsksForItsInterstitialOnlyWhenTheSwitchIsOne) {
    Build();
    for (int adsMiniGame : {0, 1}) {
        SCOPED_TRACE(adsMiniGame);
        SetAdsMiniGame(adsMiniGame);
        english->scene->SetActive(true);
        english->Back();
        EXPECT_FALSE(Shown(english->scene));
    }
    EXPECT_THAT(AdPositions(), ElementsAre("play_english"));
    english->reward_fullads();
    EXPECT_THAT(AdPositions(), ElementsAre("play_english", "ads_reward"));
}

}  // namespace
}  // namespace kp::test
