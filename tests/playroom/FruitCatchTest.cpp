/*
 * Tests the fruit catching game by building a small scene in code and driving it through simulated
 * time and mouse input. MakeGame must run before FirstInPlay, TotalCaught and Touch, since they
 * read game. Tests about counting feed fruits to the trigger callback by hand with Touch, while
 * tests about falling let the game bring its own fruits and wait with Run. Outcomes are read from
 * the public fields: counts, fruit states, gauges, lists and positions.
 */
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playroom/Fruit_Script.h"
#include "playroom/Player_game1.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

using FruitState = Fruit_Script::State;

// Fruits fall straight down x 0 from height 2; the character's catch area is 1 unit wide at
// height -1; below -1.5 a fruit can no longer be caught; at -4 it leaves. The character moves
// between x -3 and 3. The camera shows 10 units top to bottom, 72 pixels a unit.
class FruitCatchTest : public PlayroomTest {
protected:
    FruitCatchTest() {
        world->Get<InputModule>();
        world->Get<EventSystem>();
        world->Get<PhysicsModule>();
    }
    void Run(double seconds) { WorldTest::Seconds(seconds); }

    Player_game1* MakeGame() {
        // The scope stays open until return, so it spans the time between adding a component and
        // filling in its fields.
        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("fruits");
        GameObject* eye = world->CreateObject("Camera", root->transform());
        eye->transform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        auto marker = [&](const char* name, Vector3 at) {
            GameObject* g = world->CreateObject(name, root->transform());
            g->transform()->SetLocalPosition(at);
            return g;
        };
        player = marker("player", {0, -1, 0});
        auto* area = player->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        // Half a unit high around y -1, so the area spans y -1.25 to -0.75 and, at the start, x
        // -0.5 to 0.5.
        area->size = {1, 0.5f};
        game = player->AddComponent<Player_game1>();
        game->Pos_start = marker("Pos_start", {0, 2, 0});
        // This marker and Pos_Reset carry two limits each: their x values, -3 and 3, bound the
        // character, and their y values, -1.5 and -4, are the heights where a fruit stops being
        // catchable and where it leaves.
        game->Pos_End = marker("Pos_End", {-3, -1.5f, 0});
        game->Pos_Reset = marker("Pos_Reset", {3, -4, 0});
        game->Pos_Left = marker("Pos_Left", {0, 0, 0});
        game->Win_obj = marker("Win_obj", {0, 0, 0});
        game->Win_obj->SetActive(false);
        Ref<Image> Player_game1::*gauges[] = {&Player_game1::WaterMelon_Im, &Player_game1::Cherry_Im,
                                              &Player_game1::Kiwi_Im, &Player_game1::Orange_Im,
                                              &Player_game1::Berry_Im};
        for (auto gauge : gauges) game->*gauge = marker("gauge", {0, 0, 0})->AddComponent<Image>();
        game->Fruit = MakeTemplate("Fruit", [](GameObject& g) {
            auto* body = g.AddComponent<Rigidbody2D>();
            // Without gravity the physics does not speed the body up, so the fall is left to the
            // game.
            body->gravityScale = 0.f;
            g.AddComponent<CircleCollider2D>()->radius = 0.2f;
            auto* fruit = g.AddComponent<Fruit_Script>();
            fruit->Is_Sprite = g.AddComponent<SpriteRenderer>();
            fruit->Fruits = {"w", "c", "k", "o", "b"};
        });
        return game;
    }
    Fruit_Script* FirstInPlay() const {
        return game->List_FruitUse.empty() ? nullptr : game->List_FruitUse.front().get();
    }
    int TotalCaught() const {
        int n = 0;
        for (int k = 0; k < Fruit_Script::kKinds; ++k) n += game->Caught(k);
        return n;
    }
    // A fruit of `kind` touching the catch area, as the trigger hands it over.
    void Touch(int kind) {
        GameObject* g = world->CreateObject("touching");
        auto* collider = g->AddComponent<CircleCollider2D>();
        auto* fruit = g->AddComponent<Fruit_Script>();
        fruit->Is_Fruit = static_cast<Fruit_Script::Fruit_Type>(kind);
        fruit->Is_State = FruitState::Can_eat;
        // Calling the callback directly needs no physics step, so counts can be built up without
        // time passing.
        game->OnTriggerEnter2D(*collider);
        EXPECT_EQ(fruit->Is_State, FruitState::Ate);
    }
    float PixelsForUnits(float units) const { return units * 72.f; }

    GameObject* player = nullptr;
    Player_game1* game = nullptr;
};

TEST_F(FruitCatchTest, FiveOfEveryKindWinAndNothingLess) {
    struct Case {
        std::array<int, 5> before;
        int caught;
        bool wins;
    };
    // Each row touches kind k before[k] times and then catches one more. In the last row 6 and 9
    // are past the five needed, yet the win still waits for the kind that stands at 4.
    const Case cases[] = {
        {{5, 5, 5, 5, 0}, 4, false},  // the first of the fifth kind
        {{5, 5, 5, 5, 4}, 4, true},   // the fifth of the fifth kind
        {{5, 5, 5, 5, 4}, 0, false},  // a sixth of a full kind
        {{6, 9, 5, 5, 4}, 4, true},
    };
    MakeGame();
    Frames(1);
    for (const Case& c : cases) {
        // One game serves all rows, so the counts and the win of the row before must be cleared
        // first.
        game->Replay();
        for (int kind = 0; kind < 5; ++kind)
            for (int i = 0; i < c.before[kind]; ++i) Touch(kind);
        ASSERT_FALSE(game->Finish);
        Touch(c.caught);
        EXPECT_EQ(game->Finish, c.wins) << "catching kind " << c.caught;
        EXPECT_EQ(game->Win_obj->activeSelf(), c.wins);
        // The gauge is full at five and stays there: a count of 1 fills 1 / 5 = 0.2, and a count
        // of 6 fills min(6, 5) / 5 = 1.
        EXPECT_FLOAT_EQ(game->Berry_Im->fillAmount, std::min(game->Berry, 5) / 5.f);
        EXPECT_FLOAT_EQ(game->WaterMelon_Im->fillAmount, std::min(game->WaterMelon, 5) / 5.f);
    }
}

TEST_F(FruitCatchTest, AFallingFruitIsCaughtByTheCharacterBelowIt) {
    MakeGame();
    Run(1.05);
    Fruit_Script* fruit = FirstInPlay();
    ASSERT_NE(fruit, nullptr);
    Run(1.5);
    EXPECT_EQ(fruit->Is_State, FruitState::Ate);
    EXPECT_EQ(TotalCaught(), 1);
    // The kind is read from the fruit, because the test does not choose it; with a total of 1 this
    // shows that no other kind was credited.
    EXPECT_EQ(game->Caught(static_cast<int>(fruit->Is_Fruit)), 1);
}

TEST_F(FruitCatchTest, AFruitBelowTheCatchingHeightPassesThroughUncounted) {
    MakeGame();
    // At x 3 the area covers x 2.5 to 3.5, out of reach of a fruit of radius 0.2 falling at x 0.
    player->transform()->SetPosition({3, -1, 0});
    Run(1.05);
    Fruit_Script* fruit = FirstInPlay();
    ASSERT_NE(fruit, nullptr);
    Run(1.5);  // now under -1.5 and dimmed
    ASSERT_EQ(fruit->Is_State, FruitState::Cannot_eat);
    // Puts the area right on the dimmed fruit, so that only its state can keep it from being
    // counted.
    player->transform()->SetPosition({0, fruit->transform()->position().y, 0});
    Run(0.1);
    EXPECT_EQ(TotalCaught(), 0);
    Run(0.9);
    EXPECT_FALSE(fruit->gameObject()->activeSelf()) << "it left at the bottom";
    EXPECT_EQ(game->List_Fruit.front().get(), fruit);
}

TEST_F(FruitCatchTest, TheCharacterFollowsTheDragWithinItsBounds) {
    MakeGame();
    InputModule& input = world->Get<InputModule>();
    const Vector2 centre{640, 360};
    input.MouseButton(0, true, centre);
    Frames(1);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0.f) << "a new press moves nothing";
    input.MouseMoved(centre + Vector2{PixelsForUnits(1), 0});
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, 1.f, 1e-3);
    input.MouseMoved(centre + Vector2{PixelsForUnits(6), 0});
    Frames(1);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 3.f);
    input.MouseMoved(centre - Vector2{PixelsForUnits(8), 0});
    Frames(1);
    EXPECT_FLOAT_EQ(player->transform()->position().x, -3.f);
    EXPECT_FLOAT_EQ(player->transform()->position().y, -1.f);
}

TEST_F(FruitCatchTest, WhileAButtonIsSelectedTheCharacterStays) {
    MakeGame();
    Frames(1);
    GameObject* button = world->CreateObject("button");
    // The selection is set by hand and no mouse button goes down. The character follows the
    // pointer without a press too, as the end of the next test shows, so it is the selection that
    // holds it still here.
    EventSystem::current()->SetSelectedGameObject(button);
    world->Get<InputModule>().MouseMoved({640 + PixelsForUnits(2), 360});
    Frames(2);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0.f);
}

// The press on a button (replay on the win panel among them) is followed until it ends; the
// frame the button lets go of the selection must not count the whole way since the press.
TEST_F(FruitCatchTest, APressThatBeganOnAButtonNeverMovesTheCharacterAlsoNotWhenItEnds) {
    for (const bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst ? "the replay button of the win panel" : "a button during play");
        InputModule& input = world->Get<InputModule>();
        const Vector2 start{640, 360};
        // Puts the pointer at a known place before the game exists, so that its first frame has no
        // jump to follow.
        input.MouseMoved(start);
        Frames(1);
        MakeGame();
        Frames(1);
        ASSERT_FLOAT_EQ(player->transform()->position().x, 0.f);
        if (wonFirst) game->Finish = true;
        // A button over the whole screen takes the press, as the win panel's replay does.
        GameObject* canvas = world->CreateObject("canvas", player->transform()->parent());
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* button = world->CreateObject("button", canvas->transform());
        button->AddComponent<RectTransform>()->SetCentred({0, 0}, {1280, 720});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        input.MouseButton(0, true, start + Vector2{PixelsForUnits(2), 0});
        Frames(1);
        ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), button);
        // Restarts the game while the press is still held, so play is on again when the button is
        // let go.
        if (wonFirst) game->Replay();
        input.MouseMoved(start + Vector2{PixelsForUnits(2.5f), 0});
        Frames(1);
        input.MouseButton(0, false, start + Vector2{PixelsForUnits(2.5f), 0});
        Frames(2);
        EXPECT_FLOAT_EQ(player->transform()->position().x, 0.f);
        // From the release at 2.5 units to 3 is 0.5; counted from the press at 2 it would be 1.
        input.MouseMoved(start + Vector2{PixelsForUnits(3), 0});
        Frames(1);
        EXPECT_NEAR(player->transform()->position().x, 0.5f, 1e-3) << "the next move counts from the release";
        // The parent is the root of the whole scene, with the canvas under it, so the next pass
        // starts without a second game or a button still covering the screen. The frame after it
        // lets the destruction happen.
        Object::Destroy(player->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(FruitCatchTest, AtTheWinFruitsInPlayFadeAndNoneComeUntilReplay) {
    MakeGame();
    // Keeps the character away from the falling fruit, so that the win and not a catch ends its
    // time in play.
    player->transform()->SetPosition({3, -1, 0});
    Run(1.05);
    Fruit_Script* fruit = FirstInPlay();
    ASSERT_NE(fruit, nullptr);
    for (int kind = 0; kind < 5; ++kind)
        for (int i = 0; i < 5; ++i) Touch(kind);
    ASSERT_TRUE(game->Finish);
    Frames(2);
    EXPECT_EQ(fruit->Is_State, FruitState::Ate);
    EXPECT_FALSE(fruit->gameObject()->activeSelf());
    const std::size_t inPlay = game->List_FruitUse.size();
    Run(3);
    EXPECT_EQ(game->List_FruitUse.size(), inPlay);
    game->Replay();
    EXPECT_TRUE(game->List_FruitUse.empty());
    EXPECT_EQ(TotalCaught(), 0);
    Run(1.05);
    EXPECT_EQ(game->List_FruitUse.size(), 1u);
}

}  // namespace
}  // namespace kp::test
