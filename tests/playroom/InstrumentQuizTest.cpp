/*
 * Tests the instrument quiz, in which nine pictures are shown at a time and the player picks the
 * one asked for. MakeQuiz fills the lists with numbered names, so an assertion can work out the
 * expected text or sprite from an index. Tests call StartGame before they answer. A right answer
 * closes the question for two seconds, so a test that goes on to another question lets that time
 * pass.
 */
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "playroom/PlayGame4.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

class InstrumentQuizTest : public WorldTest {
protected:
    PlayGame4* MakeQuiz() {
        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("quiz");
        quiz = root->AddComponent<PlayGame4>();
        for (int i = 0; i < PlayGame4::kInstruments; ++i) {
            quiz->Instrucments.push_back("pic" + std::to_string(i));
            quiz->IntrNames.push_back("name" + std::to_string(i));
        }
        quiz->Resultsp = {"wrong", "right"};
        for (int p = 0; p < PlayGame4::kPerSet; ++p) {
            GameObject* answer = world->CreateObject("answer" + std::to_string(p), root->transform());
            // Each answer gets its own x, so the place of the mark tells which one it sits on.
            answer->transform()->SetLocalPosition({float(p), 0, 0});
            quiz->Instrucment_Im.emplace_back(answer->AddComponent<Image>());
        }
        quiz->Result_Im = world->CreateObject("mark", root->transform())->AddComponent<Image>();
        quiz->InstrucmentName = world->CreateObject("name", root->transform())->AddComponent<Text>();
        return quiz;
    }
    // The target is an index over all instruments, while a position counts within the set: target
    // 13 in set 1 is 13 - 9 = 4.
    int RightPosition() const { return quiz->IntrTarget - PlayGame4::kPerSet * quiz->IndexQuiz; }
    // Takes the next position, wrapping at the end of the set: 8 gives (8 + 1) % 9 = 0.
    int WrongPosition() const { return (RightPosition() + 1) % PlayGame4::kPerSet; }
    std::string Name() const { return quiz->InstrucmentName->text; }
    Color32 NameColour() const { return Color32::From(quiz->InstrucmentName->color); }

    PlayGame4* quiz = nullptr;
};

TEST_F(InstrumentQuizTest, EachSetAsksEveryInstrumentOnceThenTheNextSetBegins) {
    MakeQuiz();
    Frames(1);
    quiz->StartGame();
    // The trailing 0 checks that the last set is followed by the first again.
    for (int set : {0, 1, 2, 0}) {
        ASSERT_EQ(quiz->IndexQuiz, set);
        EXPECT_EQ(quiz->Instrucment_Im[0]->sprite, "pic" + std::to_string(9 * set));
        std::set<int> asked;
        for (int q = 0; q < PlayGame4::kPerSet; ++q) {
            ASSERT_TRUE(quiz->IsStart);
            EXPECT_GE(quiz->IntrTarget, 9 * set);
            EXPECT_LT(quiz->IntrTarget, 9 * set + 9);
            asked.insert(quiz->IntrTarget);
            quiz->SelectAnswer(RightPosition());
            Seconds(2.05);
        }
        EXPECT_EQ(asked.size(), 9u) << "set " << set;
    }
}

TEST_F(InstrumentQuizTest, PicksDuringTheTwoSecondsAfterARightAnswerAreIgnored) {
    MakeQuiz();
    Frames(1);
    quiz->StartGame();
    EXPECT_EQ(Name(), "?????");
    const int target = quiz->IntrTarget;
    quiz->SelectAnswer(RightPosition());
    EXPECT_EQ(Name(), "name" + std::to_string(target));
    EXPECT_EQ(NameColour(), (Color32{0, 255, 0, 255}));
    quiz->SelectAnswer(WrongPosition());
    Seconds(1.9);
    quiz->SelectAnswer(WrongPosition());
    EXPECT_EQ(Name(), "name" + std::to_string(target));
    // The right answer took its instrument off the list, 9 - 1 = 8; the wrong picks changed
    // nothing.
    EXPECT_EQ(quiz->ListInstruc.size(), 8u);
    Seconds(0.2);
    EXPECT_TRUE(quiz->IsStart);
    EXPECT_EQ(Name(), "?????");
    EXPECT_EQ(NameColour(), (Color32{255, 169, 90, 255}));
}

TEST_F(InstrumentQuizTest, AWrongPickShowsThePickedNameAndLeavesTheQuestionOpen) {
    MakeQuiz();
    Frames(1);
    // Moves to set 1, where position and instrument index differ by 9; in set 0 a mix-up of the
    // two would go unnoticed.
    quiz->Next();
    quiz->StartGame();
    const int wrong = WrongPosition();
    quiz->SelectAnswer(wrong);
    EXPECT_EQ(Name(), "name" + std::to_string(9 + wrong));
    EXPECT_EQ(NameColour(), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(quiz->IsStart);
    EXPECT_EQ(quiz->ListInstruc.size(), 9u);
    EXPECT_TRUE(quiz->Result_Im->gameObject()->activeSelf());
    EXPECT_EQ(quiz->Result_Im->sprite, "wrong");
    EXPECT_EQ(quiz->Result_Im->transform()->position(), quiz->Instrucment_Im[wrong]->transform()->position());
}

TEST_F(InstrumentQuizTest, NextAndPreviousWrapAroundAndAskFromAFullSet) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {{2, true, 0}, {0, false, 2}, {1, true, 2}, {1, false, 0}};
    MakeQuiz();
    Frames(1);
    for (const Case& c : cases) {
        // IndexQuiz is written directly, so StartGame must follow to draw a target from that set;
        // an old target would give RightPosition a place outside it.
        quiz->IndexQuiz = c.from;
        quiz->StartGame();
        quiz->SelectAnswer(RightPosition());  // one found: the set is no longer full
        if (c.next)
            quiz->Next();
        else
            quiz->Previous();
        EXPECT_EQ(quiz->IndexQuiz, c.to);
        EXPECT_EQ(quiz->ListInstruc.size(), 9u);
        EXPECT_GE(quiz->IntrTarget, 9 * c.to);
        EXPECT_LT(quiz->IntrTarget, 9 * c.to + 9);
        EXPECT_EQ(quiz->Instrucment_Im[8]->sprite, "pic" + std::to_string(9 * c.to + 8));
        // Lets the pause after the right answer run out, so it cannot reach into the next row.
        Seconds(2.1);
    }
}

TEST_F(InstrumentQuizTest, ExitClosesAfterTheFadeAndShowsTheRoomAgain) {
    MakeQuiz();
    GameObject* panel = world->CreateObject("pn_minigame");
    panel->SetActive(false);
    quiz->Mini_Game = panel;
    Frames(1);
    quiz->StartGame();
    quiz->Exit();
    EXPECT_FALSE(quiz->IsStart);
    EXPECT_EQ(Name(), "");
    // Exit has already cleared IsStart, so even the right position must leave the list at 9.
    quiz->SelectAnswer(RightPosition());
    EXPECT_EQ(quiz->ListInstruc.size(), 9u) << "a closed quiz takes no picks";
    // Long enough for the fade, after which the quiz is hidden and the panel shown.
    Seconds(0.65);
    EXPECT_FALSE(quiz->gameObject()->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace kp::test
