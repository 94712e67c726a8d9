/*
 * Plays the word screen through its buttons and checks the letters, colours, clips, win panel and
 * stored word index. Open builds the tree and chooses a topic, which loads the word at the index
 * stored for that topic. Correct taps raise count; the last one starts a two-second wait, after
 * which the panel opens and the index moves on, and Next_win loads the next word. Stored values
 * have to be set before Open, and a test that opens repeatedly destroys the old tree in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "tests/minigames/english/EnglishTest.h"

namespace kp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

class GamePlayEnglishTest : public EnglishTest {
protected:
    void Open(int topic) {
        Build();
        // Topics 0 and 1 are open from the start. For the others AllUnlocked has to come first, or
        // Btn_Topic meets a lock and opens no word.
        english->Btn_Topic(topic);
    }
    std::vector<bool> ButtonsShown() const {
        std::vector<bool> out;
        for (const auto& b : game->btn) out.push_back(b->activeSelf());
        return out;
    }
    std::vector<bool> PlacesShown() const {
        std::vector<bool> out;
        for (const auto& t : game->txt_img) out.push_back(t->gameObject()->activeSelf());
        return out;
    }
    Color PlaceColour(int i) const { return game->txt_img[i]->color; }
};

TEST_F(GamePlayEnglishTest, AFirstRunCreatesTheProgressKeysAndSetsUpTheFirstWord) {
    Open(0);
    for (const char* key : {"topic0", "topic1", "topic2", "topic3", "topic4"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        // The fallback -1 tells a stored 0 from a missing key.
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(game->img->sprite, "picture_APPLE");
    EXPECT_THAT(game->list_txt, ElementsAre("A", "P", "P", "L", "E"));
    EXPECT_THAT(game->list_txtrandom, UnorderedElementsAreArray(game->list_txt));
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, true, true, true, false, false, false}));
    EXPECT_EQ(PlacesShown(), ButtonsShown());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game->txt_img[i]->text, game->list_txt[i]);
        EXPECT_EQ(game->txt_btn[i]->text, game->list_txtrandom[i]);
        EXPECT_EQ(Color32::From(PlaceColour(i)), GamePlay_English::kLetterToFind);
    }
}

TEST_F(GamePlayEnglishTest, AWholeWordWithOneWrongTapPlaysItsClipsAndWinsTwoSecondsLater) {
    Open(0);
    game->Click_btntext(ButtonOf("A"));
    // A is used up, so the next letter is P and the wrong button carries L or E.
    const int wrong = WrongButton("P");
    game->Click_btntext(wrong);
    EXPECT_THAT(played, ElementsAre("right", "wrong"));
    EXPECT_EQ(game->count, 1);
    EXPECT_TRUE(game->btn[wrong]->activeSelf()) << "a wrong letter changes nothing";
    EXPECT_EQ(Color32::From(PlaceColour(0)), GamePlay_English::kLetterFound);
    EXPECT_EQ(Color32::From(PlaceColour(1)), GamePlay_English::kLetterToFind);
    played.clear();
    Spell();  // the four letters still to find
    EXPECT_THAT(played, ElementsAre("right", "right", "right", "right", "say_APPLE"));
    EXPECT_EQ(ButtonsShown(), std::vector<bool>(kButtons, false));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Color32::From(PlaceColour(i)), GamePlay_English::kLetterFound);
    // 1.9 s and then 2.1 s in all fall on either side of the two-second wait. The index moves with
    // the panel, not with the last letter.
    Seconds(1.9);
    EXPECT_FALSE(Shown(game->pn_win));
    EXPECT_EQ(Prefs::GetInt("topic0"), 0);
    Seconds(0.2);
    EXPECT_TRUE(Shown(game->pn_win));
    EXPECT_THAT(AdPositions(), ElementsAre("win_english"));
    EXPECT_EQ(Prefs::GetInt("topic0"), 1);
    game->Next_win();
    EXPECT_FALSE(Shown(game->pn_win));
    EXPECT_EQ(game->img->sprite, "picture_KIWI");
    EXPECT_EQ(game->count, 0);
    EXPECT_EQ(Color32::From(PlaceColour(0)), GamePlay_English::kLetterToFind);
}

TEST_F(GamePlayEnglishTest, EitherButtonOfARepeatedLetterIsTakenWhereThatLetterIsNext) {
    for (bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst);
        Prefs::SetInt("topic0", 0);
        Open(0);
        std::vector<int> ps;
        for (int i = 0; i < kButtons; ++i)
            if (game->txt_btn[i]->text == "P" && game->btn[i]->activeSelf()) ps.push_back(i);
        ASSERT_EQ(ps.size(), 2u);
        // The second round taps the two Ps in the other order; both taps must be accepted, so
        // count goes 1, 2, 3 either way.
        if (secondFirst) std::swap(ps[0], ps[1]);
        game->Click_btntext(ButtonOf("A"));
        game->Click_btntext(ps[0]);
        game->Click_btntext(ps[1]);
        EXPECT_EQ(game->count, 3);
        Object::Destroy(english->scene->transform()->root()->gameObject());
        Frames(1);
    }
}

TEST_F(GamePlayEnglishTest, TheLastWordOfATopicIsFollowedByTheFirst) {
    // PEAR is index 2, the last of three; the step after it would be 3, which wraps to 0.
    Prefs::SetInt("topic0", 2);
    Open(0);
    EXPECT_EQ(game->img->sprite, "picture_PEAR");
    Spell();
    Seconds(2.1);
    EXPECT_EQ(Prefs::GetInt("topic0"), 0);
    game->Next_win();
    EXPECT_EQ(game->img->sprite, "picture_APPLE");
}

TEST_F(GamePlayEnglishTest, AStoredIndexOutsideItsListStartsTheTopicAtItsFirstWord) {
    // -1 and 3 are the nearest values outside the indexes 0 to 2; the int limits test the range
    // check at its extremes.
    for (int stored : {-1, 3, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("topic0", stored);
        log.Clear();
        Open(0);
        // The first load has already put the index back to 0, so this second one must log nothing
        // more and the count of lines below stays 1.
        game->Load_data();
        EXPECT_EQ(game->img->sprite, "picture_APPLE");
        EXPECT_EQ(Prefs::GetInt("topic0"), 0);
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& l) { return l.find("topic0") != std::string::npos; }),
                  1);
        Object::Destroy(english->scene->transform()->root()->gameObject());
        Frames(1);
    }
}

TEST_F(GamePlayEnglishTest, LeavingBeforeTheWinCountsTheWordOnceWithNoPanelOrInterstitial) {
    AllUnlocked();
    Open(2);
    Spell();
    // Leaving inside the two seconds counts CAT at once, from 0 to 1. The 3 s below go past the
    // moment when the pending win would have come.
    game->Back_menu();
    EXPECT_TRUE(Shown(english->menu));
    EXPECT_EQ(Prefs::GetInt("topic2"), 1);
    english->Btn_Topic(0);
    Seconds(3);
    EXPECT_FALSE(Shown(game->pn_win));
    EXPECT_THAT(AdPositions(), IsEmpty());
    EXPECT_EQ(Prefs::GetInt("topic0"), 0) << "the topic opened since is not moved on";
    EXPECT_EQ(Prefs::GetInt("topic2"), 1);
}

TEST_F(GamePlayEnglishTest, WithNoTopicChosenNothingIsSaidOrStoredAndTheLettersStay) {
    Open(1);
    // No topic has the number 9, so the load leaves BED and its letters as they were.
    english->count_select = 9;
    game->Load_data();
    EXPECT_EQ(game->img->sprite, "picture_BED");
    EXPECT_THAT(game->list_txt, ElementsAre("B", "E", "D"));
    game->Btn_sound();
    Spell();
    EXPECT_THAT(played, ElementsAre("right", "right", "right"));
    Seconds(2.1);
    EXPECT_TRUE(Shown(game->pn_win));
    EXPECT_EQ(Prefs::GetInt("topic1"), 0);
    english->count_select = 1;
    played.clear();
    game->Btn_sound();
    EXPECT_THAT(played, ElementsAre("say_BED"));
}

TEST_F(GamePlayEnglishTest, ATopicWithoutWordsShowsNoLettersAndCannotBeWon) {
    AllUnlocked();
    Open(3);
    EXPECT_THAT(game->list_txt, IsEmpty());
    EXPECT_EQ(ButtonsShown(), std::vector<bool>(kButtons, false));
    game->Click_btntext(0);
    // With no letters, count 0 already equals the word's length, so this wait shows that an empty
    // word is not taken as finished.
    Seconds(2.1);
    EXPECT_FALSE(Shown(game->pn_win));
}

TEST_F(GamePlayEnglishTest, PressesOnNoButtonOrAUsedOneChangeNothing) {
    Open(0);
    const int a = ButtonOf("A");
    game->Click_btntext(a);
    played.clear();
    // A used button, the ids just below and just above 0 to 7, and the largest int.
    for (int id : {a, -1, kButtons, INT_MAX}) game->Click_btntext(id);
    EXPECT_EQ(game->count, 1);
    EXPECT_THAT(played, IsEmpty());
}

TEST_F(GamePlayEnglishTest, TheShuffleDrawsEveryOrderingOfTheLetters) {
    Open(1);  // BED
    std::set<std::vector<std::string>> seen;
    // Three different letters have 3! = 6 orders. With even draws the chance that 200 rounds miss
    // a given one is (5/6)^200, about 10^-16.
    for (int round = 0; round < 200; ++round) {
        game->Show_Txt();
        EXPECT_THAT(game->list_txtrandom, UnorderedElementsAreArray(game->list_txt));
        seen.insert(game->list_txtrandom);
    }
    EXPECT_EQ(seen.size(), 6u) << "the word's own order included";
}

TEST(GamePlayEnglishLetters, AreOneCharacterEach) {
    EXPECT_THAT(GamePlay_English::Letters("CAT"), ElementsAre("C", "A", "T"));
    // The accented letter takes two bytes in UTF-8, so these five bytes make three letters.
    EXPECT_THAT(GamePlay_English::Letters("\xC3\x89T\xC3\x89"), ElementsAre("\xC3\x89", "T", "\xC3\x89"));
    EXPECT_THAT(GamePlay_English::Letters(""), IsEmpty());
}

}  // namespace
}  // namespace kp::test
