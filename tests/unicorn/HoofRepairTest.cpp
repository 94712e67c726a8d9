#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "tests/unicorn/StableTest.h"
#include "unicorn/Hammer_script.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/Object_script.h"
#include "unicorn/Pliers_script.h"
#include "unicorn/Put_thing.h"
#include "unicorn/Sole_script.h"

namespace kp::test {
namespace {

using Task = Make_Repair::Task_Work;

// A small hoof repair in a world of 100 pixels a unit with the centre of the screen at 0, 0:
// the nine step objects, the shadow whose 0.4 s animation ends the transition, the guide, the
// two hoof pictures, the gift, the exit button and the caption. Each test adds the tools it
// needs, with real bodies, and drives them with a finger.
class HoofRepairTest : public StableTest {
protected:
    static constexpr float kShadowSeconds = 0.4f;

    HoofRepairTest() {
        for (const char* name : {"281_Cui", "308_Broom", "297_HammerSound"}) {
            clips.Add(AudioClip::FromSamples(name, std::vector<float>(100, 0.1f), 1, 1000));
            bank.AddGroup({.name = name, .clips = {name}});
        }
        world->Get<InputModule>();
        world->Get<EventSystem>();
        world->Get<PhysicsModule>();
        World::BuildScope scope(*world);
        hoof = world->CreateObject("hoof");
        GameObject* eye = Child("Camera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        eye->tag = Camera::kMainCameraTag;
        eye->AddComponent<Camera>()->orthographicSize = 3.6f;
        repair = hoof->AddComponent<Make_Repair>();
        Ref<GameObject>* tasks[] = {&repair->Task_1, &repair->Task_2, &repair->Task_3, &repair->Task_4, &repair->Task_5,
                                    &repair->Task_6, &repair->Task_7, &repair->Task_8, &repair->Task_9};
        for (int k = 0; k < 9; ++k) {
            *tasks[k] = Child("Task_" + std::to_string(k + 1));
            if (k >= 2) (*tasks[k])->SetActive(false);
        }
        repair->Guide3 = Child("Guide3");
        repair->Nail_Bot = Child("Nail_Bot");
        repair->Nail_Top = Hidden(Child("Nail_Top"));
        repair->Gift = Hidden(Child("Gift"));
        repair->Bt_Exit = Child("Bt_Exit");
        repair->Bt_Exit->AddComponent<Image>()->sprite = "exit";
        repair->Finish_im = "exit_done";
        GameObject* shadow = Child("Shadow");
        shadow->AddComponent<Object_script>();
        auto c = std::make_shared<AnimatorController>("shadow");
        c->AddState("Show", kShadowSeconds)
            .Event(kShadowSeconds, "Tran_Work")
            .Event(kShadowSeconds, "ShowGift")
            .Event(kShadowSeconds, "Turn_off");
        shadow->AddComponent<Animator>()->controller = c;
        repair->Shadow = Hidden(shadow);
    }

    GameObject* Child(const std::string& name, GameObject* parent = nullptr, Vector2 at = {}) {
        GameObject* g = world->CreateObject(name, (parent ? parent : hoof)->transform());
        g->transform()->SetLocalPosition({at.x, at.y, 0});
        return g;
    }
    static GameObject* Hidden(GameObject* g) {
        g->SetActive(false);
        return g;
    }
    static Rigidbody2D* Kinematic(GameObject* g) {
        auto* body = g->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;
        body->useFullKinematicContacts = true;
        return body;
    }
    // A tool resting at `rest`: a 1 x 1 press area and a small solid tip at its origin.
    GameObject* Tool(const std::string& name, GameObject* parent, Vector2 rest) {
        GameObject* g = Child(name, parent, rest);
        Kinematic(g);
        auto* grip = g->AddComponent<BoxCollider2D>();
        grip->isTrigger = true;
        g->AddComponent<CircleCollider2D>()->radius = 0.1f;
        Child(name + "_rest", parent, rest);
        return g;
    }
    GameObject* Rest(const std::string& tool) { return world->Find(tool + "_rest", true); }

    // The pliers resting at (4, 2), eight nails in a row at y 0 and the table at (3, -2).
    Pliers_script* Pliers() {
        World::BuildScope scope(*world);
        GameObject* g = Tool("Pliers", repair->Task_1, {4, 2});
        auto* p = g->AddComponent<Pliers_script>();
        p->Table = Rest("Pliers");
        p->Pos = Child("Pos", g);
        for (int k = 0; k < 8; ++k) {
            GameObject* nail = Child("Old_" + std::to_string(k), repair->Task_1, NailAt(k));
            nail->tag = "Pin";
            nail->AddComponent<CircleCollider2D>()->radius = 0.15f;
            nails[k] = nail;
            p->Area_put.push_back(Child("Slot_" + std::to_string(k), repair->Task_1, {2.3f + 0.2f * k, -2.6f}));
        }
        GameObject* table = Child("Table", repair->Task_1, {3, -2});
        table->tag = "Table";
        table->AddComponent<BoxCollider2D>()->size = {1.5f, 1};
        return p;
    }
    static Vector2 NailAt(int k) { return {-3.f + 0.8f * static_cast<float>(k), 0}; }

    // A brush of `step`'s object resting at (4, 2), its dirt picture and its 2 x 2 area at the origin.
    Pliers_script* Brush(GameObject* step, const std::string& tag, float minStroke = 0.5f) {
        World::BuildScope scope(*world);
        GameObject* g = Tool("Brush_" + tag, step, {4, 2});
        auto* b = g->AddComponent<Pliers_script>();
        b->Table = Rest("Brush_" + tag);
        b->Min_stroke = minStroke;
        GameObject* area = Child("Area_" + tag, step);
        area->tag = tag;
        auto* box = area->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        b->target_im = area->AddComponent<SpriteRenderer>();
        return b;
    }

    // Screen pixels of a world point.
    static Vector2 Screen(Vector2 world) { return {640.f + 100.f * world.x, 360.f + 100.f * world.y}; }
    void Down(Vector2 at, int finger = 0) {
        world->Get<InputModule>().TouchBegan(finger, Screen(at));
        Frames(2);
    }
    // Three frames: the tool follows in the first, its overlap begins in the second and
    // continues in the third.
    void Move(Vector2 at, int finger = 0) {
        world->Get<InputModule>().TouchMoved(finger, Screen(at));
        Frames(3);
    }
    void Up(Vector2 at, int finger = 0) {
        world->Get<InputModule>().TouchEnded(finger, Screen(at));
        Frames(2);
    }
    // The repair starts (at Pull_Pin) and is put at `step`, with its step object shown.
    void StartAt(Task step, Ref<GameObject> Make_Repair::*stepObject) {
        Frames(1);
        repair->My_action = step;
        (repair->*stepObject)->SetActive(true);
    }
    // The transition runs to its end.
    void Transition() { Seconds(kShadowSeconds + 0.1); }
    Vector2 At(GameObject* g) const { return g->transform()->position().xy(); }

    // Which of Task_1 .. Task_9, Guide3, Nail_Top, Nail_Bot and Gift show, as "110000000" + ...
    std::string Shown() const {
        std::string out;
        for (const Ref<GameObject>* g :
             {&repair->Task_1, &repair->Task_2, &repair->Task_3, &repair->Task_4, &repair->Task_5, &repair->Task_6,
              &repair->Task_7, &repair->Task_8, &repair->Task_9, &repair->Guide3, &repair->Nail_Top, &repair->Nail_Bot,
              &repair->Gift})
            out += (*g)->activeSelf() ? '1' : '0';
        return out;
    }

    GameObject* hoof = nullptr;
    Make_Repair* repair = nullptr;
    std::array<GameObject*, 8> nails{};
};

// Each step a tool finishes plays the transition, and the transition's end sets up the next
// step: what it hides and shows, the last pass's caption and hoof pictures, the exit button's
// finished face, and the gift only at the end.
TEST_F(HoofRepairTest, EachFinishedStepSetsUpTheNextThroughTheTransition) {
    Frames(1);
    ASSERT_EQ(Make_Repair::Instance.get().get(), repair);
    EXPECT_EQ(Shown(),
              "110000000"
              "001"
              "0");  // the guide waits for its step
    struct Case {
        Task next;
        const char* shown;
    };
    const Case cases[] = {
        {Task::Pull_Sole,
         "010000000"
         "101"
         "0"},
        {Task::Clean_1,
         "001000000"
         "101"
         "0"},
        {Task::Clean_2,
         "000100000"
         "101"
         "0"},
        {Task::Clean_3,
         "000010000"
         "101"
         "0"},
        {Task::Clean_4,
         "000001000"
         "101"
         "0"},
        {Task::Put_Sole,
         "000000100"
         "101"
         "0"},
        {Task::Put_Pin,
         "000000010"
         "101"
         "0"},
        {Task::Clean_5,
         "000000001"
         "110"
         "0"},
        {Task::Finish,
         "000000000"
         "110"
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.next));
        played.clear();
        repair->Finish_task(c.next);
        EXPECT_FALSE(repair->Start_work);
        EXPECT_TRUE(repair->Shadow->activeSelf());
        EXPECT_EQ(Count("289_Bell"), 1);
        Transition();
        EXPECT_TRUE(repair->Start_work);
        EXPECT_FALSE(repair->Shadow->activeSelf());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(repair->Bt_Exit->GetComponent<Image>()->sprite, c.next == Task::Finish ? "exit_done" : "exit");
    }
}

// The eight nails go to the table slots in order; a nail let go before the table goes back
// where it was and can be gripped again; the eighth finishes the step without moving Pins
// past the last slot. The pliers follow the finger and rest on their place otherwise.
TEST_F(HoofRepairTest, PliersLayTheEightNailsOnTheTableSlotsInOrder) {
    Pliers_script* pliers = Pliers();
    Frames(1);
    const Vector2 table{3, -2};
    // A nail carried away and let go off the table.
    Down({4, 2});
    Move(NailAt(0));
    ASSERT_EQ(pliers->Target_obj.get(), nails[0]);
    EXPECT_EQ(Count("281_Cui"), 1);
    Move({0, 2.5f});
    EXPECT_EQ(At(nails[0]), At(pliers->gameObject()));
    Up({0, 2.5f});
    EXPECT_EQ(At(nails[0]), NailAt(0));
    EXPECT_TRUE(nails[0]->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_EQ(At(pliers->gameObject()), Vector2(4, 2));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        Down({4, 2});
        Move(NailAt(k));
        ASSERT_EQ(pliers->Target_obj.get(), nails[k]);
        Move(table);
        EXPECT_EQ(At(nails[k]), At(pliers->Area_put[k]));
        EXPECT_FALSE(nails[k]->GetComponent<CircleCollider2D>()->enabled());
        EXPECT_TRUE(pliers->Can_CollPin);
        Up(table);
        EXPECT_EQ(pliers->Pins, std::min(k + 1, 7));
        EXPECT_EQ(repair->My_action, k < 7 ? Task::Pull_Pin : Task::Pull_Sole);
    }
    EXPECT_EQ(Count("289_Bell"), 1);
}

// A second finger on the pliers neither grabs them nor lets go of the carried nail; the nail
// stays with the first finger.
TEST_F(HoofRepairTest, ASecondFingerNeitherGrabsNorDrops) {
    Pliers_script* pliers = Pliers();
    Frames(1);
    Down({0, 3}, 1);  // the driving finger elsewhere first, then one on the pliers
    Down({4, 2}, 2);
    EXPECT_FALSE(pliers->Is_touch) << "only the driving finger grabs";
    Up({4, 2}, 2);
    Up({0, 3}, 1);
    Down({4, 2});
    Move(NailAt(3));
    ASSERT_EQ(pliers->Target_obj.get(), nails[3]);
    Down(NailAt(3) + Vector2{0.2f, 0}, 5);
    Up(NailAt(3) + Vector2{0.2f, 0}, 5);
    EXPECT_TRUE(pliers->Is_touch);
    EXPECT_EQ(pliers->Target_obj.get(), nails[3]);
    Move({3, -2});
    EXPECT_EQ(At(nails[3]), At(pliers->Area_put[0]));
}

// With the dirt fully opaque a pass ends on the 51st fast stroke check (50 steps of 0.02 in
// single precision leave a little alpha); slow strokes only move the remembered point.
TEST_F(HoofRepairTest, AScrubbingPassEndsOnThe51stFastStroke) {
    StartAt(Task::Clean_1, &Make_Repair::Task_3);
    Pliers_script* brush = Brush(repair->Task_3, "Clean_1");
    Frames(1);
    Collider2D* area = brush->target_im->GetComponent<Collider2D>();
    auto check = [&](float x) {
        brush->transform()->SetPosition({x, 0, 0});
        brush->OnTriggerStay2D(*area);
    };
    brush->Pos_start = {0, 0, 0};
    for (int k = 0; k < 20; ++k) check(0.3f * static_cast<float>(k % 2));  // slow: nothing fades
    EXPECT_FLOAT_EQ(brush->target_im->color.a, 1.f);
    EXPECT_EQ(Count("308_Broom"), 0);
    for (int k = 0; k < 50; ++k) check(k % 2 ? 0.6f : -0.6f);
    EXPECT_GT(brush->target_im->color.a, 0.f);
    EXPECT_EQ(repair->My_action, Task::Clean_1);
    check(-0.6f);
    EXPECT_EQ(Count("308_Broom"), 51);
    EXPECT_EQ(repair->My_action, Task::Clean_2);
    EXPECT_FALSE(area->gameObject()->activeSelf());
    check(0.6f);  // the transition: no more strokes count
    EXPECT_EQ(Count("308_Broom"), 51);
}

// Rubbed with a finger through the physics, a pass ends and the next begins; the area of a
// later pass under the brush stays as it is.
TEST_F(HoofRepairTest, ABrushRubbedByAFingerCleansOnlyTheAreaOfTheStep) {
    StartAt(Task::Clean_1, &Make_Repair::Task_3);
    Pliers_script* own = Brush(repair->Task_3, "Clean_1");
    Pliers_script* later = Brush(repair->Task_3, "Clean_2");  // rests under the first: never pressed
    Frames(1);
    Down({4, 2});
    for (int k = 0; k < 60 && repair->My_action == Task::Clean_1; ++k) {
        world->Get<InputModule>().TouchMoved(0, Screen({k % 2 ? -0.4f : 0.4f, 0}));
        Frames(1);
    }
    Up({0, 0});
    EXPECT_EQ(repair->My_action, Task::Clean_2);
    EXPECT_LE(own->target_im->color.a, 0.f);
    EXPECT_FLOAT_EQ(later->target_im->color.a, 1.f);
}

// The old shoe comes off with a tap in its step only; the transition starts at the end of its
// removal animation, not at the tap.
TEST_F(HoofRepairTest, TheOldShoeComesOffOnlyInItsStep) {
    GameObject* shoe = Child("Sole", repair->Task_2, {-1, 1});
    shoe->AddComponent<BoxCollider2D>()->size = {2, 1};
    auto c = std::make_shared<AnimatorController>("sole");
    c->AddState("Idle", 1.f, true);
    c->AddState(Sole_script::kRemoveState, 0.5f).Event(0.5f, "Tran_action");
    shoe->AddComponent<Animator>()->controller = c;
    shoe->AddComponent<Sole_script>();
    Frames(1);
    Down({-1, 1});
    Up({-1, 1});
    EXPECT_EQ(repair->My_action, Task::Pull_Pin);
    repair->Finish_task(Task::Pull_Sole);
    Down({-1, 1});  // during the transition
    Up({-1, 1});
    Transition();
    EXPECT_EQ(repair->My_action, Task::Pull_Sole);
    played.clear();
    Down({-1, 1});
    Up({-1, 1});
    EXPECT_EQ(repair->My_action, Task::Clean_1);
    EXPECT_FALSE(repair->Start_work);
    EXPECT_FALSE(repair->Shadow->activeSelf());
    EXPECT_EQ(Count("289_Bell"), 0);
    Seconds(0.5);
    EXPECT_TRUE(repair->Shadow->activeSelf());
    shoe->SendMessage("Tran_action");  // a stray second end starts nothing
    EXPECT_EQ(Count("289_Bell"), 1);
    Transition();
    EXPECT_EQ(Shown(),
              "001000000"
              "101"
              "0");
}

// The new shoe let go away from its place springs back and the step stays; over the place it
// is fitted at its end place and the nails' step begins.
TEST_F(HoofRepairTest, TheNewShoeSpringsBackOrFits) {
    StartAt(Task::Put_Sole, &Make_Repair::Task_7);
    GameObject* shoe = Child("New_sole", repair->Task_7, {4, 2});
    Kinematic(shoe);
    shoe->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* thing = shoe->AddComponent<Put_thing>();
    thing->Pos_Ori = Child("Rest", repair->Task_7, {4, 2});
    thing->Pos_end = Child("Fitted", repair->Task_7, {-1, -0.5f});
    GameObject* place = Child("Place", repair->Task_7, {-1, -1});
    place->tag = "Sole";
    auto* area = place->AddComponent<BoxCollider2D>();
    area->size = {1, 1};
    area->isTrigger = true;
    Frames(1);
    Down({4, 2});
    Move({0, 2});
    Up({0, 2});
    EXPECT_EQ(At(shoe), Vector2(4, 2));
    EXPECT_EQ(repair->My_action, Task::Put_Sole);
    Down({4, 2});
    Move({-1, -1});
    EXPECT_TRUE(thing->IsCollision);
    Move({1, 1});
    EXPECT_FALSE(thing->IsCollision);
    Move({-0.8f, -1});
    Up({-0.8f, -1});
    EXPECT_EQ(At(shoe), Vector2(-1, -0.5f));
    EXPECT_EQ(repair->My_action, Task::Put_Pin);
    EXPECT_EQ(Count("281_Cui"), 1);
    Transition();
    EXPECT_EQ(At(shoe), Vector2(-1, -0.5f));
}

// Each blow drives one nail: at the end of "Drop" the nail shows driven by its name (Pin_1..4
// one picture, Pin_5..8 the other, any other name its own) and cannot be struck again; the
// hammer goes back to its place and each nail needs a new grab; the eighth blow ends the step.
TEST_F(HoofRepairTest, TheHammerDrivesEachNailOnceAndTheEighthEndsTheStep) {
    StartAt(Task::Put_Pin, &Make_Repair::Task_8);
    GameObject* g = Tool("Hammer", repair->Task_8, {4, 2});
    auto c = std::make_shared<AnimatorController>("hammer");
    c->AddState("Idle", 1.f, true);
    c->AddState(Hammer_script::kBlowState, 0.3f).Event(0.3f, "Finish");
    c->AddTransition(Hammer_script::kBlowState, "Idle").ExitTime();
    g->AddComponent<Animator>()->controller = c;
    auto* hammer = g->AddComponent<Hammer_script>();
    hammer->Table = Rest("Hammer");
    hammer->Used_pin1 = "driven1";
    hammer->Used_pin2 = "driven2";
    const std::array<const char*, 9> names = {"Pin_4", "Pin_5", "Nail_x", "Pin_1", "Pin_2",
                                              "Pin_3", "Pin_6", "Pin_7",  "Pin_8"};
    const std::array<const char*, 9> driven = {"driven1", "driven2", "loose",   "driven1", "driven1",
                                               "driven1", "driven2", "driven2", "driven2"};
    std::array<GameObject*, 9> pins{};
    for (std::size_t k = 0; k < pins.size(); ++k) {
        pins[k] = Child(names[k], repair->Task_8, NailAt(static_cast<int>(k)) - Vector2{0.5f, 1});
        pins[k]->tag = "Pin";
        pins[k]->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        pins[k]->AddComponent<SpriteRenderer>()->sprite = "loose";
    }
    hammer->Pins = 9;  // one nail more than the shoe has, so the name table's "other" shows too
    Frames(1);
    for (std::size_t k = 0; k < pins.size(); ++k) {
        SCOPED_TRACE(names[k]);
        const Vector2 at = At(pins[k]);
        Down({4, 2});
        Move(at);
        EXPECT_FALSE(hammer->Can_CollPin);
        Move(at + Vector2{0, 1});  // a blow keeps the hammer where it struck
        EXPECT_LT(Vector2::Distance(At(g), at), 1e-3f);
        Seconds(0.4);
        EXPECT_EQ(pins[k]->GetComponent<SpriteRenderer>()->sprite, driven[k]);
        EXPECT_FALSE(pins[k]->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_EQ(At(g), Vector2(4, 2));
        Move(at);  // still held, but the hammer waits for a new grab
        EXPECT_TRUE(hammer->Can_CollPin);
        Up(at);
        EXPECT_EQ(repair->My_action, k < 8 ? Task::Put_Pin : Task::Clean_5);
    }
    EXPECT_EQ(Count("297_HammerSound"), 9);
    hammer->Finish();  // an end with no blow under way counts nothing
    EXPECT_EQ(Count("297_HammerSound"), 9);
}

// A tool used out of its step does nothing: the pliers on a nail of the new shoe, the hammer on
// an old nail, the new shoe over its place before its step.
TEST_F(HoofRepairTest, AToolOutOfItsStepDoesNothing) {
    Pliers_script* pliers = Pliers();
    StartAt(Task::Put_Pin, &Make_Repair::Task_1);
    Down({4, 2});
    Move(NailAt(2));
    EXPECT_EQ(pliers->Target_obj.get(), nullptr);
    Move({3, -2});
    Up({3, -2});
    EXPECT_EQ(pliers->Pins, 0);

    repair->My_action = Task::Pull_Pin;
    GameObject* g = Tool("Hammer", repair->Task_1, {-4, 2});
    auto* hammer = g->AddComponent<Hammer_script>();
    hammer->Table = Rest("Hammer");
    Frames(1);
    Down({-4, 2});
    Move(NailAt(4));
    Up(NailAt(4));
    EXPECT_EQ(hammer->Pins, Hammer_script::kNails);
    EXPECT_EQ(repair->My_action, Task::Pull_Pin);
    EXPECT_EQ(Count("281_Cui"), 0);
}

}  // namespace
}  // namespace kp::test
