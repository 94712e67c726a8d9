/*
 * Checks how a room panel, its game and the room's canvas follow one another. PanelLink on the
 * panel closes the game with the panel, and opens it too when showWithPanel is set; RoomCover on
 * the game turns the room's canvas off while the game shows and on again afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "playroom/PanelLink.h"
#include "playroom/RoomCover.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

// A room canvas with a panel, and a game root of its own that covers the room while it shows.
class RoomCoverTest : public WorldTest {
protected:
    void Make(bool showWithPanel) {
        World::BuildScope scope(*world);
        GameObject* room = world->CreateObject("room");
        canvas = room->AddComponent<Canvas>();
        panel = world->CreateObject("panel", room->transform());
        panel->SetActive(false);
        // The game is not a child of the room, so hiding the room does not hide it by itself; the
        // link has to do that.
        game = world->CreateObject("game");
        game->AddComponent<RoomCover>()->room = canvas;
        game->SetActive(false);
        auto* link = panel->AddComponent<PanelLink>();
        link->game = game;
        link->showWithPanel = showWithPanel;
    }
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* game = nullptr;
};

TEST_F(RoomCoverTest, TheBalloonPanelBringsItsGameWhichHidesTheRoomUntilThePanelGoes) {
    Make(true);
    panel->SetActive(true);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(canvas->enabled());
    // The panel's own active flag stays set here; it goes because its parent does, and the link
    // must react to that as well.
    panel->transform()->parent()->gameObject()->SetActive(false);  // the whole room goes
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(RoomCoverTest, AGameOpenedByItsButtonClosesWithThePanelAndShowsTheRoomAgain) {
    Make(false);
    panel->SetActive(true);
    EXPECT_FALSE(game->activeSelf()) << "it waits for its button";
    game->SetActive(true);
    EXPECT_FALSE(canvas->enabled());
    game->SetActive(false);  // its own way out
    EXPECT_TRUE(canvas->enabled());
    game->SetActive(true);
    panel->SetActive(false);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(RoomCoverTest, TheRoomGoingAwayWhileAGameShowsLeavesTheGameClosedAndTheRoomGone) {
    Make(true);
    panel->SetActive(true);
    // A Ref turns empty when its object is destroyed, whereas the raw `canvas` pointer would be
    // left dangling.
    Ref<Canvas> room(canvas);
    Object::Destroy(canvas->gameObject());
    Frames(2);
    EXPECT_FALSE(room);
    EXPECT_FALSE(game->activeSelf());
    // Runs on with the game's cover still naming a canvas that has gone, to show that later frames
    // cope with it.
    Frames(2);
}

}  // namespace
}  // namespace kp::test
