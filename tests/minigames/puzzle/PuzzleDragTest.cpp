/*
 * Plays drags on a two-piece puzzle through simulated touches and checks three things after each:
 * where the piece sits, what was heard, and whether the static itemBegineDrag was released. The
 * fixture's constructor builds two unlocked, unsolved pictures, opens the first and stores
 * pointers to its two pieces. Those pointers belong to the copy that is open at that time, so a
 * test that opens the picture again has to look the pieces up again before it reads them. Touches
 * go by screen position and need no such lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "tests/minigames/puzzle/PuzzleTest.h"

namespace kp::test {
namespace {

using Heard = std::vector<std::string>;

class PuzzleDragTest : public PuzzleTest {
protected:
    PuzzleDragTest() {
        Build(Picture_data{{true, true}, {false, false}});
        game->Btn_Click(0);
        Frames(1);
        a = Piece("p0_a");
        b = Piece("p0_b");
    }
    Vector2 SlotA() const { return FromCentre(kSlotA); }
    Vector2 SlotB() const { return FromCentre(kSlotB); }
    Vector2 StartA() const { return FromCentre(kPieceA); }
    Vector2 StartB() const { return FromCentre(kPieceB); }
    GameObject* ParentOf(GameObject* g) const { return g->transform()->parent()->gameObject(); }
    GameObject* Slot(const char* name) const { return InCopy(name); }
    void ExpectNear(Vector2 got, Vector2 want) const {
        EXPECT_NEAR(got.x, want.x, 0.1f);
        EXPECT_NEAR(got.y, want.y, 0.1f);
    }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(PuzzleDragTest, TheRightPieceSnapsToItsSlotsCentreAndCannotBeDraggedAgain) {
    // The release point is 25 and 20 pixels off the centre, still inside the slot, which reaches
    // 60 pixels each way. A piece that merely stayed where it was dropped would fail the centre
    // check, which allows 0.1.
    Drag(StartA(), {SlotA().x + 25, SlotA().y - 20});
    EXPECT_EQ(ParentOf(a), Slot("p0_a_slot"));
    ExpectNear(CentreOf(a), SlotA());
    EXPECT_EQ(heard, Heard{"success"});
    EXPECT_FALSE(JointImgDragHandler::itemBegineDrag.get());
    // A press on the placed piece lands on the board beneath: it stays put, silently.
    Drag(SlotA(), StartA());
    EXPECT_EQ(ParentOf(a), Slot("p0_a_slot"));
    ExpectNear(CentreOf(a), SlotA());
    EXPECT_EQ(heard, Heard{"success"});
}

TEST_F(PuzzleDragTest, ARefusedDropSendsThePieceBackAtOnceWithFailAndItCanBeDraggedAgain) {
    struct Case {
        const char* name;
        bool fillSlotA;
        Vector2 to;
    };
    const Case cases[] = {
        {"another piece's slot", false, FromCentre(kSlotB)},
        {"outside every slot", false, FromCentre({0, 0})},
        // Filled by something else: even its own piece is refused there.
        {"its own slot, filled", true, FromCentre(kSlotA)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the picture again gives each case empty slots and a piece at its start, whatever
        // the case before left behind.
        game->Btn_Click(0);
        Frames(1);
        a = Piece("p0_a");
        if (c.fillSlotA) GameObject::Create("filler", Slot("p0_a_slot")->transform());
        // Cleared after the opening, so that only the sounds of the drags below are compared.
        heard.clear();
        Drag(StartA(), c.to);
        EXPECT_EQ(ParentOf(a), InCopy("OptionPieces"));
        ExpectNear(CentreOf(a), StartA());
        EXPECT_EQ(heard, Heard{"fail"});
        // The piece has to catch raycasts again, or the second drag below could not pick it up.
        EXPECT_TRUE(a->GetComponent<CanvasGroup>()->blocksRaycasts);
        EXPECT_FALSE(JointImgDragHandler::itemBegineDrag.get());
        // This is screen point (240, 360), left of and below slot a, which spans x 380 to 500 and
        // y 450 to 570.
        Drag(StartA(), FromCentre({-400, 0}));
        EXPECT_EQ(heard, (Heard{"fail", "fail"})) << "a second drag is taken";
    }
}

TEST_F(PuzzleDragTest, TheLastPieceWinsOncePerSolveAndSolvingAgainWinsAgain) {
    for (int solve = 1; solve <= 2; ++solve) {
        SCOPED_TRACE(solve);
        heard.clear();
        Drag(StartA(), SlotA());
        Drag(StartB(), SlotB());
        EXPECT_EQ(heard, (Heard{"success", "success", "anim star_win", "win", "good"}));
        EXPECT_EQ(Prefs::GetString("data_picture"), R"({"is_unlock":[true,true],"is_color":[true,false]})");
        EXPECT_EQ(game->Img_btn[0]->sprite, "color0");
        Seconds(0.9);
        EXPECT_FALSE(game->pn_win->activeSelf());
        // Impressions add up over the whole test: 0 then 1 in the first pass, 1 then 2 in the
        // second. The two extra seconds further down show that one solve does not count twice.
        EXPECT_EQ(Impressions("win_GraftPicture"), solve - 1);
        Seconds(0.2);
        EXPECT_TRUE(game->pn_win->activeSelf());
        EXPECT_EQ(Impressions("win_GraftPicture"), solve);
        Seconds(2);
        EXPECT_EQ(Impressions("win_GraftPicture"), solve);
        game->back_menu();
        EXPECT_FALSE(game->pn_win->activeSelf());
        game->Btn_Click(0);
        Frames(1);
        a = Piece("p0_a");
        b = Piece("p0_b");
    }
}

TEST_F(PuzzleDragTest, ASecondFingerNeitherMovesAnotherPieceNorDropsTheHeldOne) {
    Down(1, StartA());
    Move(1, FromCentre({0, 0}));
    // Finger 2 drags b onto a's slot and lets go there while finger 1 still holds a.
    Drag(StartB(), SlotA(), 2);
    EXPECT_EQ(ParentOf(a), InCopy("OptionPieces"));
    EXPECT_EQ(ParentOf(b), InCopy("OptionPieces"));
    ExpectNear(CentreOf(b), StartB());
    ExpectNear(CentreOf(a), FromCentre({0, 0}));
    EXPECT_TRUE(heard.empty());
    // Finger 2's release must not clear the shared drag item, because finger 1 still needs it to
    // place the piece.
    EXPECT_EQ(JointImgDragHandler::itemBegineDrag.get(), a);
    Move(1, SlotA());
    Up(1, SlotA());
    EXPECT_EQ(ParentOf(a), Slot("p0_a_slot"));
    EXPECT_EQ(heard, Heard{"success"});
}

TEST_F(PuzzleDragTest, LeavingMidDragPutsThePieceBackAndFreesTheDrag) {
    for (const bool leaveTheGame : {true, false}) {
        SCOPED_TRACE(leaveTheGame ? "Back" : "back_menu");
        // The pass before may have left through Back, so the scene object is switched on before a
        // picture is opened.
        game->Scene_graftpicture->SetActive(true);
        game->Btn_Click(0);
        Frames(1);
        a = Piece("p0_a");
        Down(1, StartA());
        Move(1, FromCentre({0, 0}));
        // Closing the puzzle may destroy the piece. The reference then tests false, and the checks
        // that read `a` are skipped.
        Ref<GameObject> held(a);
        if (leaveTheGame)
            game->Back();
        else
            game->back_menu();
        EXPECT_FALSE(JointImgDragHandler::itemBegineDrag.get());
        if (held) {
            ExpectNear(CentreOf(a), StartA());
        }
        // The finger lets go over a's slot after the puzzle is gone: nothing is placed or heard.
        Move(1, SlotA());
        Up(1, SlotA());
        if (held) {
            EXPECT_EQ(ParentOf(a), InCopy("OptionPieces"));
        }
        EXPECT_TRUE(heard.empty());
    }
    game->Scene_graftpicture->SetActive(true);
    game->Btn_Click(0);
    Frames(1);
    // `a` is stale here, but the drag uses positions only. It shows that neither way out blocks
    // the next drag.
    Drag(StartA(), SlotA());
    EXPECT_EQ(heard, Heard{"success"});
}

TEST_F(PuzzleDragTest, JumpHopsThePieceToItsTargetInOneSecond) {
    auto* handler = a->GetComponent<JointImgDragHandler>();
    handler->pos = b->transform()->position();
    handler->Jump();
    Seconds(0.5);
    // Halfway through, the piece must still be more than one unit from its target, which rules out
    // an instant move. The second wait brings the total to 1.1 seconds, just past the end of the
    // hop.
    EXPECT_GT((a->transform()->position() - handler->pos).Magnitude(), 1.f);
    Seconds(0.6);
    ExpectNear(CentreOf(a), StartB());
}

}  // namespace
}  // namespace kp::test
