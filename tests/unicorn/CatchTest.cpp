#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/unicorn/StableTest.h"
#include "unicorn/Play_game.h"
#include "unicorn/Shove_Move.h"

namespace kp::test {
namespace {

using Regime = Shove_Move::Type_Game;

// A small catching game in a world of 100 pixels a unit, the screen's centre at 0, 0: the
// catcher at the origin between x -3 and 3, its panels and pictures, the score text, and a
// spawner at height 3 between x -2 and 2 with one clean template per regime.
class CatchTest : public StableTest {
protected:
    CatchTest() {
        for (const char* name : {"311_Bing", "312_WrongSound"}) {
            clips.Add(AudioClip::FromSamples(name, std::vector<float>(100, 0.1f), 1, 1000));
            bank.AddGroup({.name = name, .clips = {name}});
        }
        world->Get<InputModule>();
        world->Get<EventSystem>();
        world->Get<PhysicsModule>();
    }

    // The game as stored "Key_Funtion" (absent when `stored` is null) makes it.
    Shove_Move* Make(const int* stored) {
        if (stored) Prefs::SetInt(Shove_Move::Key_Funtion, *stored);
        World::BuildScope scope(*world);
        root = world->CreateObject("Catch");
        GameObject* eye = Child("Camera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        eye->tag = Camera::kMainCameraTag;
        eye->AddComponent<Camera>()->orthographicSize = 3.6f;
        GameObject* catcher = Child("Shove");
        catcher->AddComponent<BoxCollider2D>()->isTrigger = true;
        game = catcher->AddComponent<Shove_Move>();
        game->Left = Child("Left", {-3, 0});
        game->Right = Child("Right", {3, 0});
        game->Pos_start = Hidden(Child("Pos_start"));
        game->Logo_apple = Hidden(Child("Logo_apple"));
        game->Logo_Water = Hidden(Child("Logo_Water"));
        game->Win = Hidden(Child("Win"));
        game->Cloudy = Child("Cloudy");
        game->Guide_pn = Child("Guide_pn");
        game->Guide_Apple = Child("Guide_Apple");
        game->Guide_Water = Hidden(Child("Guide_Water"));
        game->Score_txt = Child("Score_txt")->AddComponent<Text>();
        GameObject* spawner = Child("Play_game", {0, 3});
        auto* spawn = spawner->AddComponent<Play_game>();
        spawn->Left = Child("Spawn_Left", {-2, 3});
        spawn->Right = Child("Spawn_Right", {2, 3});
        spawn->Apples = {Item("Apple", "Clean")};
        spawn->Waters = {Item("Water", "Clean")};
        return game;
    }
    GameObject* Child(const std::string& name, Vector2 at = {}) {
        GameObject* g = world->CreateObject(name, root->transform());
        g->transform()->SetLocalPosition({at.x, at.y, 0});
        return g;
    }
    static GameObject* Hidden(GameObject* g) {
        g->SetActive(false);
        return g;
    }
    static TemplateRef Item(const std::string& name, const std::string& tag) {
        return MakeTemplate(name, [tag](GameObject& g) {
            g.tag = tag;
            g.AddComponent<Rigidbody2D>()->gravityScale = 0.f;
            g.AddComponent<CircleCollider2D>()->radius = 0.2f;
        });
    }
    // An item of `tag` reaching the catcher, as the trigger hands it over; true when it was taken.
    bool Catch(const std::string& tag) {
        GameObject* g = world->CreateObject("item");
        g->tag = tag;
        game->OnTriggerEnter2D(*g->AddComponent<CircleCollider2D>());
        const bool taken = g->IsDestroyRequested();
        if (!taken) Object::Destroy(g);
        Frames(1);
        return taken;
    }
    static Vector2 Screen(float x) { return {640.f + 100.f * x, 360.f}; }
    float CatcherX() const { return game->transform()->position().x; }

    GameObject* root = nullptr;
    Shove_Move* game = nullptr;
};

// Stored "Key_Funtion" 1 plays apples with the cloud hidden; anything else (absent, 0, another
// number) plays water with the water guide. Either way the game waits at time scale 0 with the
// stable's music stopped and the ambience on.
TEST_F(CatchTest, TheStoredRegimeChoosesApplesOnlyForOne) {
    struct Case {
        bool stored;
        int value;
        Regime regime;
    };
    const Case cases[] = {
        {false, 0, Regime::Water_Regime}, {true, 0, Regime::Water_Regime},  {true, 1, Regime::Apple_Regime},
        {true, 7, Regime::Water_Regime},  {true, -1, Regime::Water_Regime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(c.value) : "absent");
        Prefs::DeleteAll();
        played.clear();
        stopped.clear();
        Make(c.stored ? &c.value : nullptr);
        Frames(1);
        const bool apples = c.regime == Regime::Apple_Regime;
        EXPECT_EQ(game->My_Regime, c.regime);
        EXPECT_EQ(game->Cloudy->activeSelf(), !apples);
        EXPECT_EQ(game->Logo_apple->activeSelf(), apples);
        EXPECT_EQ(game->Logo_Water->activeSelf(), !apples);
        EXPECT_EQ(game->Guide_Apple->activeSelf(), apples);
        EXPECT_EQ(game->Guide_Water->activeSelf(), !apples);
        EXPECT_TRUE(game->Pos_start->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_EQ(Count("313_AmbientSound"), 1);
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), "287_Music"), stopped.end());
        Object::Destroy(root);
        Frames(1);
    }
}

// The catcher moves by the pointer's horizontal movement (not to the pointer), stops exactly
// at its limits, keeps still before Start_game and ignores a drag begun on the interface.
TEST_F(CatchTest, TheCatcherFollowsTheDragBetweenItsLimits) {
    Make(nullptr);
    Frames(1);
    InputModule& input = world->Get<InputModule>();
    input.TouchBegan(0, Screen(1));
    Frames(1);
    input.TouchMoved(0, Screen(2));
    Frames(2);
    EXPECT_EQ(CatcherX(), 0.f) << "the game has not started";
    input.TouchEnded(0, Screen(2));
    Frames(1);

    game->Start_game();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(game->Guide_pn->activeSelf());
    input.TouchBegan(0, Screen(1));
    Frames(1);
    input.TouchMoved(0, Screen(2.5f));
    Frames(1);
    EXPECT_NEAR(CatcherX(), 1.5f, 1e-4f);
    input.TouchMoved(0, Screen(9));
    Frames(1);
    EXPECT_EQ(CatcherX(), 3.f);
    input.TouchMoved(0, Screen(8));
    Frames(1);
    EXPECT_NEAR(CatcherX(), 2.f, 1e-4f) << "back by the pointer's movement from the limit";
    input.TouchMoved(0, Screen(-20));
    Frames(1);
    EXPECT_EQ(CatcherX(), -3.f);
    input.TouchEnded(0, Screen(-20));
    Frames(1);
    EXPECT_FALSE(game->Can_Move);

    // A drag while a button is selected moves nothing.
    GameObject* button = world->CreateObject("button");
    input.TouchBegan(0, Screen(0));
    Frames(1);
    EventSystem::current()->SetSelectedGameObject(button);
    input.TouchMoved(0, Screen(2));
    Frames(2);
    EXPECT_EQ(CatcherX(), -3.f);
}

// Clean catches count up in the score text; a dirty one starts again from 0, also at 19; the
// twentieth clean catch rings the bell after the catch's sound, stores 20 in the regime's stock
// only, shows the win and freezes the game, and nothing more is counted.
TEST_F(CatchTest, TwentyCleanCatchesWinAndADirtyOneStartsAgain) {
    for (const int regime : {1, 0}) {
        SCOPED_TRACE(regime);
        Prefs::DeleteAll();
        Prefs::SetInt(Shove_Move::Key_Apple, -4);
        Prefs::SetInt(Shove_Move::Key_Water, -5);
        played.clear();
        Make(&regime);
        Frames(1);
        game->Start_game();
        for (int k = 0; k < 19; ++k) EXPECT_TRUE(Catch("Clean"));
        EXPECT_EQ(game->Score_txt->text, "19/20");
        EXPECT_TRUE(Catch("Durty"));
        EXPECT_EQ(game->total, 0);
        EXPECT_EQ(game->Score_txt->text, "0/20");
        EXPECT_EQ(Count("312_WrongSound"), 1);
        EXPECT_FALSE(Catch("Untagged")) << "an untagged object is left alone";
        for (int k = 0; k < 20; ++k) EXPECT_TRUE(Catch("Clean"));
        EXPECT_EQ(game->Score_txt->text, "20/20");
        EXPECT_EQ(played.back(), "289_Bell");
        EXPECT_EQ(played[played.size() - 2], "311_Bing");
        EXPECT_EQ(Prefs::GetInt(Shove_Move::Key_Apple), regime == 1 ? 20 : -4);
        EXPECT_EQ(Prefs::GetInt(Shove_Move::Key_Water), regime == 1 ? -5 : 20);
        EXPECT_TRUE(game->Win->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.f);
        Catch("Clean");
        Catch("Durty");
        EXPECT_EQ(game->total, 20);
        EXPECT_EQ(Count("311_Bing"), 39);
        EXPECT_EQ(Count("289_Bell"), 1);
        Object::Destroy(root);
        Frames(1);
    }
}

// Pause freezes the game with its panel shown and Continue runs it again; nothing spawns
// while the game waits, then one item of the regime's kind comes every 1 to 1.5 seconds at
// the spawner's height, between its limits.
TEST_F(CatchTest, ItemsComeOnlyWhileTheGameRuns) {
    const int water = 0;
    Make(&water);
    GameObject* pause = Hidden(Child("Pause_pn"));
    Seconds(5);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Clean").empty());
    game->Start_game();
    game->Pause(pause);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    Seconds(5);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Clean").empty());
    game->Continue(pause);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    Seconds(6);
    const std::vector<GameObject*> items = GameObject::FindGameObjectsWithTag("Clean");
    EXPECT_GE(items.size(), 4u);
    EXPECT_LE(items.size(), 6u);
    for (GameObject* item : items) {
        EXPECT_EQ(item->name, "Water(Clone)");
        const Vector3 p = item->transform()->position();
        EXPECT_GE(p.x, -2.f);
        EXPECT_LE(p.x, 2.f);
        EXPECT_EQ(p.y, 3.f);
    }
}

}  // namespace
}  // namespace kp::test
