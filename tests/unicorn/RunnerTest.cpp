// The runner's behaviours on a small stage: the speed steps of the world and the scenery, the
// scenery's recycling, the flight's power, the jump rules on a Box2D floor, the results and
// records, and the opening camera move.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/unicorn/StableTest.h"
#include "unicorn/BackGround_Movement.h"
#include "unicorn/Camera_script.h"
#include "unicorn/Cloudy_Move.h"
#include "unicorn/GamePlay_control.h"
#include "unicorn/Jungle_Movement.h"
#include "unicorn/Player_Movement.h"

namespace kp::test {
namespace {

class RunnerTest : public StableTest {
protected:
    // A unicorn without pictures; with `floor`, a body on a Box2D floor tagged "Ground".
    Player_Movement* Unicorn(bool floor = false) {
        World::BuildScope scope(*world);
        GameObject* g = world->CreateObject("Unicorn");
        g->tag = "Player";
        if (floor) {
            world->Get<PhysicsModule>();
            GameObject* ground = world->CreateObject("Floor");
            ground->tag = "Ground";
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider2D>()->size = {40, 1};
            g->transform()->SetPosition({0, 0.55f, 0});
            auto* body = g->AddComponent<Rigidbody2D>();
            body->freezeRotation = true;
            g->AddComponent<BoxCollider2D>()->size = {1, 1};
        }
        auto* p = g->AddComponent<Player_Movement>();
        p->Jump_Hight = 8.f;
        p->Fly_Hight = 100.f;
        for (Ref<Text>* t :
             {&p->Applett_txt, &p->AppleGoldtt_txt, &p->Dis_txt, &p->Coin1_txt, &p->Coin2_txt, &p->Coin3_txt,
              &p->Cointotal_txt, &p->Hightscore_txt, &p->BestDistan_txt, &p->Apple_txt, &p->AppleGold_txt})
            *t = world->CreateObject("text", g->transform())->AddComponent<Text>();
        return p;
    }
    static std::string Shown(const Ref<Text>& t) { return t->text; }
};

// Speed steps come every Time_up of game time and count only while the run is on: ticks before
// the start add nothing, each tick in play adds exactly one step, and the end of the run stops
// the world where it is. The clouds drift from the first frame regardless.
TEST_F(RunnerTest, SpeedStepsCountOnlyDuringTheRunAndTheEndStopsTheWorld) {
    Player_Movement* player = Unicorn();
    BackGround_Movement* bg = nullptr;
    Jungle_Movement* jungle = nullptr;
    Cloudy_Move* clouds = nullptr;
    {
        World::BuildScope scope(*world);
        GameObject* b = world->CreateObject("BackGround");
        b->AddComponent<SpriteRenderer>();
        bg = b->AddComponent<BackGround_Movement>();
        bg->speed = 0.3f;
        bg->Time_up = 1.f;
        GameObject* j = world->CreateObject("Jungle");
        jungle = j->AddComponent<Jungle_Movement>();
        jungle->Speed = 1.f;
        jungle->Time_up = 1.f;
        GameObject* c = world->CreateObject("Cloudy");
        c->AddComponent<SpriteRenderer>();
        clouds = c->AddComponent<Cloudy_Move>();
        clouds->Speed = 0.1f;
    }
    Seconds(2.5);
    EXPECT_FLOAT_EQ(bg->speed, 0.3f);
    EXPECT_FLOAT_EQ(jungle->Speed, 1.f);
    EXPECT_FLOAT_EQ(bg->Offset, 0.f);
    EXPECT_GT(clouds->Offset, 0.f);

    player->Start_game = true;
    Seconds(3);  // the ticks at 3, 4 and 5 s
    EXPECT_NEAR(bg->speed, 0.33f, 1e-5f);
    EXPECT_NEAR(jungle->Speed, 1.3f, 1e-5f);
    EXPECT_GT(bg->Offset, 0.f);

    player->Game_over = true;
    Frames(1);
    const float reached = bg->Offset;
    const float drifted = clouds->Offset;
    Seconds(3);
    EXPECT_EQ(bg->speed, 0.f);
    EXPECT_EQ(jungle->Speed, 0.f);
    EXPECT_FLOAT_EQ(bg->Offset, reached);
    EXPECT_GT(clouds->Offset, drifted);
}

// A piece that leaves is swapped for one that is neither the piece that left nor the one still
// on screen, and comes in at the start mark.
TEST_F(RunnerTest, ALeavingSceneryPieceIsNeverFollowedByItselfOrThePieceOnScreen) {
    Player_Movement* player = Unicorn();
    player->Start_game = true;
    Jungle_Movement* jungle = nullptr;
    {
        World::BuildScope scope(*world);
        GameObject* j = world->CreateObject("Jungle");
        jungle = j->AddComponent<Jungle_Movement>();
        jungle->Speed = 50.f;  // a piece crosses in a few frames
        jungle->Start_Pos = world->CreateObject("start", j->transform());
        jungle->Start_Pos->transform()->SetPosition({10, 0, 0});
        jungle->End_Pos = world->CreateObject("end", j->transform());
        jungle->End_Pos->transform()->SetPosition({-10, 0, 0});
        for (int k = 0; k < 4; ++k) {
            GameObject* piece = world->CreateObject("Jungle" + std::to_string(k), j->transform());
            piece->transform()->SetPosition({k == 0 ? -5.f : 5.f, 0, 0});
            if (k >= 2) piece->SetActive(false);
            jungle->Jungles.push_back(piece);
        }
    }
    Frames(1);
    ASSERT_NE(jungle->Jungle_1.get(), nullptr);
    std::set<std::string> seen;
    for (int step = 0; step < 400; ++step) {
        const GameObject* one = jungle->Jungle_1.get();
        const GameObject* two = jungle->Jungle_2.get();
        Frames(1);
        ASSERT_NE(jungle->Jungle_1.get(), jungle->Jungle_2.get());
        for (auto [before, now, other] :
             {std::tuple{one, jungle->Jungle_1.get(), two}, std::tuple{two, jungle->Jungle_2.get(), one}}) {
            if (now == before) continue;
            EXPECT_NE(now, other);
            EXPECT_FALSE(before->activeSelf());
            EXPECT_TRUE(now->activeSelf());
            seen.insert(now->name);
        }
    }
    EXPECT_EQ(seen.size(), 4u);  // every piece comes round
}

// A full bar lasts 2858 physics steps of flight; a golden apple gives 10 back, never past 100.
TEST_F(RunnerTest, FlightDrainsThePowerAndAGoldenAppleFillsItUpToTheTop) {
    Player_Movement* player = Unicorn();
    player->Wing_index = 0;
    player->Start_game = true;
    Frames(1);
    player->Fly = true;
    for (int step = 0; step < 2857; ++step) player->FixedUpdate();
    EXPECT_TRUE(player->Fly);
    EXPECT_GT(player->Power, 0.f);
    player->FixedUpdate();
    EXPECT_FALSE(player->Fly);
    EXPECT_EQ(player->Power, 0.f);
    EXPECT_TRUE(player->CanCheck);
    player->Enter_Fly();  // no power: nothing
    EXPECT_FALSE(player->Fly);

    GameObject* gold = world->CreateObject("gold");
    gold->tag = "Apple_gold";
    auto* area = gold->AddComponent<BoxCollider2D>();
    player->OnTriggerEnter2D(*area);
    EXPECT_FLOAT_EQ(player->Power, 10.f);
    EXPECT_EQ(Shown(player->AppleGold_txt), "1");
    player->Power = 95.f;
    player->OnTriggerEnter2D(*area);
    EXPECT_FLOAT_EQ(player->Power, 100.f);
}

// On a Box2D floor: two jumps in a row, the second slower; a third press in the air does
// nothing; landing gives the two jumps back. Presses before the start, during the run-in, after
// a flight began and after the fall are ignored.
TEST_F(RunnerTest, TwoJumpsBeforeEachLandingAndNoneOutsidePlay) {
    Player_Movement* player = Unicorn(true);
    Frames(5);
    Rigidbody2D* body = player->My_body.get();
    ASSERT_NE(body, nullptr);
    player->Down_Jump();
    EXPECT_EQ(player->Jump_count, 0);  // before the start
    player->Start_Run();
    Frames(5);
    player->Down_Jump();
    EXPECT_EQ(player->Jump_count, 0);  // in the run-in
    Seconds(0.5);
    ASSERT_TRUE(player->Start_game);

    player->Down_Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 8.f);
    Frames(10);
    player->Down_Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 8.f - 1.2f);
    Frames(2);
    const float rising = body->velocity().y;
    player->Down_Jump();
    EXPECT_EQ(player->Jump_count, 2);
    EXPECT_FLOAT_EQ(body->velocity().y, rising);  // untouched
    Seconds(3);
    EXPECT_EQ(player->Jump_count, 0);  // landed
    EXPECT_FALSE(player->Jumping);

    player->Wing_index = 0;
    player->Enter_Fly();
    player->Down_Jump();
    EXPECT_EQ(player->Jump_count, 0);  // a flight began since the landing
    player->Exit_fly();
    Seconds(3);
    player->End_game = true;
    player->Down_Jump();
    EXPECT_EQ(player->Jump_count, 0);
}

// The results: coins are the red apples, twice the golden ones and twice the whole metres; a
// record is stored only when beaten, an equal value keeps the stored one.
TEST_F(RunnerTest, ResultsCountTheCoinsAndKeepOnlyBeatenRecords) {
    struct Case {
        int storedTotal, storedDistance;
        const char* totalShown;
        const char* distanceShown;
        int totalAfter, distanceAfter;
    };
    const Case cases[] = {
        {0, 0, "121", "57 m", 121, 57},     // nothing stored: both beaten
        {121, 57, "121", "57 m", 121, 57},  // equal: kept
        {500, 10, "500", "57 m", 500, 57},  // only the distance beaten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedTotal);
        Prefs::SetInt(GamePlay_control::Key_Highscore, c.storedTotal);
        Prefs::SetInt(GamePlay_control::Key_Best_Distance, c.storedDistance);
        Player_Movement* player = Unicorn();
        player->Apple_red = 3;
        player->Apple_Gold = 2;
        player->Road_long = 57.9f;
        player->Gameover();
        EXPECT_EQ(Shown(player->Dis_txt), "57");
        EXPECT_EQ(Shown(player->Coin2_txt), "4");
        EXPECT_EQ(Shown(player->Coin3_txt), "114");
        EXPECT_EQ(Shown(player->Cointotal_txt), "121");
        EXPECT_EQ(Shown(player->Hightscore_txt), c.totalShown);
        EXPECT_EQ(Shown(player->BestDistan_txt), c.distanceShown);
        EXPECT_EQ(Prefs::GetInt(GamePlay_control::Key_Highscore), c.totalAfter);
        EXPECT_EQ(Prefs::GetInt(GamePlay_control::Key_Best_Distance), c.distanceAfter);
        EXPECT_TRUE(player->Game_over);
        Object::Destroy(player->gameObject());
        Frames(1);
    }
}

// The interface shows a second after the widening ends, and never before the camera has
// arrived; a target size at or below the start skips the widening.
TEST_F(RunnerTest, TheCameraMovesBeforeTheInterfaceShows) {
    struct Case {
        float startSize, targetSize;
        double canvasAt;  // seconds after the scene's start
    };
    const Case cases[] = {
        {2.f, 3.f, 1.5 + 1.0 + 1.0},  // 1.5 s waiting, 1 s widening at 1 unit a second, 1 s pause
        {3.f, 3.f, 1.5 + 1.0},        // no widening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetSize);
        Player_Movement* player = Unicorn();
        Camera_script* script = nullptr;
        GameObject* canvas = nullptr;
        {
            World::BuildScope scope(*world);
            GameObject* eye = world->CreateObject("Camera");
            eye->transform()->SetPosition({-2, -1, -10});
            eye->AddComponent<Camera>()->orthographicSize = c.startSize;
            script = eye->AddComponent<Camera_script>();
            script->speed = 10.f;
            script->Size_Target = c.targetSize;
            script->Speed_Size = 1.f;
            canvas = world->CreateObject("Canvas");
            canvas->SetActive(false);
            script->Canvas = canvas;
        }
        Seconds(c.canvasAt - 0.1);
        EXPECT_FALSE(canvas->activeSelf());
        Seconds(0.2);
        EXPECT_TRUE(canvas->activeSelf());
        EXPECT_EQ(script->transform()->position(), Vector3(0, 0, -10));
        EXPECT_FLOAT_EQ(script->GetComponent<Camera>()->orthographicSize, c.targetSize);
        for (GameObject* g : {player->gameObject(), script->gameObject(), canvas}) Object::Destroy(g);
        Frames(1);
    }
}

}  // namespace
}  // namespace kp::test
