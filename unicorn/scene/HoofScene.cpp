#include "unicorn/scene/HoofScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "unicorn/GameMenu_control.h"
#include "unicorn/Hammer_script.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/Object_script.h"
#include "unicorn/Pliers_script.h"
#include "unicorn/Put_thing.h"
#include "unicorn/Sole_script.h"

namespace kp::unicornscene {
namespace {

// ---- data tables (world units: 100 reference pixels; pictures baked at their size / 100)

constexpr Vector2 kHoofAt{-1.6f, -0.3f};
constexpr float kHoof = 4.4f;       // the hoof, its shoes and its dirt pictures
constexpr float kNailRing = 1.72f;  // the shoe's nails lie on this circle around the hoof's centre
// The nails' angles (degrees from the right, anticlockwise): four on the right, four on the
// left, none at the heel where the shoe is open.
constexpr std::array<float, 8> kNailAngles{60, 20, -20, -60, 120, 160, 200, 240};
constexpr float kNail = 0.4f, kNailArea = 0.36f;
constexpr Vector2 kToolRest{4.3f, 1.0f};
constexpr float kTool = 1.5f, kToolGrip = 1.4f, kToolTip = 0.18f;
constexpr Vector2 kTableAt{4.3f, -2.1f}, kTable{2.8f, 1.4f};
constexpr float kSlotX0 = 3.2f, kSlotStep = 0.31f, kSlotY = -2.05f;
constexpr float kCleanArea = 3.6f;
// A stroke counts when the brush moves this far between two physics steps (50 a second): a
// quick rub of about 7 units (700 pixels) a second.
constexpr float kStroke = 0.14f;
constexpr Vector2 kNewShoeRest{4.2f, 0.4f};
constexpr float kNewShoeGrip = 2.f, kSoleArea = 0.8f;
constexpr Vector2 kGuideAt{-0.2f, -2.3f};
constexpr float kGuide = 1.2f;
constexpr float kShadow = 6.f, kGift = 3.f;
constexpr float kShadowSeconds = 1.f, kTakeOffSeconds = 0.6f, kBlowSeconds = 0.3f;
constexpr int kHoofOrder = 1, kShoeOrder = 2, kNailOrder = 3, kDirtOrder = 4, kToolOrder = 10, kGuideOrder = 11,
              kShadowOrder = 20, kGiftOrder = 21;

// The scrubbing passes: the step's object field, its tag, the tool's picture, the dirt's.
struct Pass {
    Ref<GameObject> Make_Repair::*step;
    const char* tag;
    const char* tool;
    const char* dirt;
};
constexpr std::array<Pass, 5> kPasses{{
    {&Make_Repair::Task_3, "Clean_1", "hoof_tool_broom", "hoof_dirt_mud"},
    {&Make_Repair::Task_4, "Clean_2", "hoof_tool_brush", "hoof_dirt_straw"},
    {&Make_Repair::Task_5, "Clean_3", "hoof_tool_sponge", "hoof_dirt_dust"},
    {&Make_Repair::Task_6, "Clean_4", "hoof_tool_shower", "hoof_dirt_foam"},
    {&Make_Repair::Task_9, "Clean_5", "hoof_tool_feather", "hoof_dirt_sparkle"},
}};

constexpr Vector2 kExitAt{-330, 300}, kExit{100, 100};

// ---- helpers

GameObject* Hidden(GameObject* g) {
    g->SetActive(false);
    return g;
}

Vector2 NailAt(int k) {
    const float a = kNailAngles[static_cast<std::size_t>(k)] * std::numbers::pi_v<float> / 180.f;
    return {kHoofAt.x + kNailRing * std::cos(a), kHoofAt.y + kNailRing * std::sin(a)};
}

GameObject* Picture(World& w, const std::string& name, GameObject* parent, Vector2 at, const std::string& picture,
                    float size, int order) {
    GameObject* g = kit::Marker(w, name, parent, at);
    kit::Sprite(g, picture, {size, size}, order);
    return g;
}

// A hand tool: its picture, a body that meets the stage's still shapes, a grip the child
// presses and a small solid tip at its middle that touches nails and areas.
GameObject* Tool(World& w, const std::string& name, GameObject* parent, Vector2 at, const std::string& picture) {
    GameObject* g = Picture(w, name, parent, at, picture, kTool, kToolOrder);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    body->useFullKinematicContacts = true;
    auto* grip = g->AddComponent<BoxCollider2D>();
    grip->size = {kToolGrip, kToolGrip};
    grip->isTrigger = true;
    g->AddComponent<CircleCollider2D>()->radius = kToolTip;
    return g;
}

void Area(GameObject* g, Vector2 size, bool trigger) {
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
}

AnimatorControllerPtr ShadowAnimation() {
    auto c = std::make_shared<AnimatorController>("hoof_shadow");
    c->AddState("Show", kShadowSeconds)
        .Curve(AnimatedProperty::Alpha, {{0.f, 0.f}, {0.35f, 1.f}, {kShadowSeconds, 0.f}})
        .Curve(AnimatedProperty::Rotation, {{0.f, 0.f}, {kShadowSeconds, 90.f}})
        .Event(kShadowSeconds, "Tran_Work")
        .Event(kShadowSeconds, "ShowGift")
        .Event(kShadowSeconds, "Turn_off");
    return c;
}

AnimatorControllerPtr TakeOffAnimation() {
    auto c = std::make_shared<AnimatorController>("hoof_take_off");
    c->AddState("Idle", 1.f, true);
    c->AddState(Sole_script::kRemoveState, kTakeOffSeconds)
        .Curve(AnimatedProperty::PositionY, {{0.f, 0.f}, {kTakeOffSeconds, 3.f}})
        .Curve(AnimatedProperty::Rotation, {{0.f, 0.f}, {kTakeOffSeconds, 30.f}})
        .Curve(AnimatedProperty::Alpha, {{0.f, 1.f}, {kTakeOffSeconds, 0.f}})
        .Event(kTakeOffSeconds, "Tran_action");
    return c;
}

AnimatorControllerPtr BlowAnimation() {
    auto c = std::make_shared<AnimatorController>("hoof_hammer");
    c->AddState("Idle", 1.f, true);
    c->AddState(Hammer_script::kBlowState, kBlowSeconds)
        .Curve(AnimatedProperty::Rotation, {{0.f, 0.f}, {kBlowSeconds * 0.4f, 35.f}, {kBlowSeconds, 0.f}})
        .Event(kBlowSeconds, "Finish");
    c->AddTransition(Hammer_script::kBlowState, "Idle").ExitTime();
    return c;
}

// ---- the steps

// Task_1: the pliers, the eight old nails in the old shoe and the table with its slots.
void BuildPullPins(World& w, GameObject* task) {
    GameObject* pliersObject = Tool(w, "Pliers", task, kToolRest, "hoof_tool_pliers");
    auto* pliers = pliersObject->AddComponent<Pliers_script>();
    pliers->Table = kit::Marker(w, "Table_pliers", task, kToolRest);
    pliers->Pos = kit::Marker(w, "Pos", pliersObject, {0, 0});
    for (int k = 0; k < Pliers_script::kSlots; ++k) {
        GameObject* nail =
            Picture(w, "Old_pin_" + std::to_string(k + 1), task, NailAt(k), "hoof_nail_old", kNail, kNailOrder);
        nail->tag = "Pin";
        nail->AddComponent<CircleCollider2D>()->radius = kNailArea / 2;
        pliers->Area_put.push_back(kit::Marker(w, "Area_put_" + std::to_string(k + 1), task,
                                               {kSlotX0 + kSlotStep * static_cast<float>(k), kSlotY}));
    }
    GameObject* table = kit::Marker(w, "Table", task, kTableAt);
    kit::Sprite(table, "hoof_table", kTable, kHoofOrder);
    table->tag = "Table";
    Area(table, kTable, false);
}

// Task_2: the old shoe, tapped off once the nails are out, with the hint pointing at it.
void BuildOldShoe(World& w, GameObject* task, Make_Repair& repair) {
    GameObject* shoe = Picture(w, "Sole", task, kHoofAt, "hoof_shoe_old", kHoof, kShoeOrder);
    Area(shoe, {kHoof * 0.8f, kHoof * 0.8f}, true);
    shoe->AddComponent<Animator>()->controller = TakeOffAnimation();
    shoe->AddComponent<Sole_script>();
    repair.Guide3 = Picture(w, "Guide3", task, kGuideAt, "hoof_guide_tap", kGuide, kGuideOrder);
}

// One scrubbing pass: its tool, the dirt it fades and the tagged area it rubs.
void BuildPass(World& w, GameObject* task, const Pass& pass) {
    const std::string n = pass.tag;
    GameObject* area = Picture(w, "Area_" + n, task, kHoofAt, pass.dirt, kHoof, kDirtOrder);
    area->tag = pass.tag;
    Area(area, {kCleanArea, kCleanArea}, true);
    GameObject* tool = Tool(w, "Brush_" + n, task, kToolRest, pass.tool);
    auto* brush = tool->AddComponent<Pliers_script>();
    brush->Table = kit::Marker(w, "Table_" + n, task, kToolRest);
    brush->target_im = area->GetComponent<SpriteRenderer>();
    brush->Min_stroke = kStroke;
}

// Task_7: the new shoe, dragged onto the hoof.
void BuildNewShoe(World& w, GameObject* task) {
    GameObject* shoe = Picture(w, "New_sole", task, kNewShoeRest, "hoof_shoe_new", kHoof, kShoeOrder);
    auto* body = shoe->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    body->useFullKinematicContacts = true;
    Area(shoe, {kNewShoeGrip, kNewShoeGrip}, false);
    auto* thing = shoe->AddComponent<Put_thing>();
    thing->Pos_Ori = kit::Marker(w, "Pos_Ori", task, kNewShoeRest);
    thing->Pos_end = kit::Marker(w, "Pos_end", task, kHoofAt);
    GameObject* place = kit::Marker(w, "Place_sole", task, kHoofAt);
    place->tag = "Sole";
    Area(place, {kSoleArea, kSoleArea}, true);
}

// Task_8: the fitted shoe, its eight new nails and the hammer.
void BuildNewPins(World& w, GameObject* task) {
    Picture(w, "Fitted_sole", task, kHoofAt, "hoof_shoe_new", kHoof, kShoeOrder);
    for (int k = 0; k < Hammer_script::kNails; ++k) {
        GameObject* nail =
            Picture(w, "Pin_" + std::to_string(k + 1), task, NailAt(k), "hoof_nail_new", kNail, kNailOrder);
        nail->tag = "Pin";
        Area(nail, {kNailArea, kNailArea}, false);
    }
    GameObject* g = Tool(w, "Hammer", task, kToolRest, "hoof_tool_hammer");
    g->AddComponent<Animator>()->controller = BlowAnimation();
    auto* hammer = g->AddComponent<Hammer_script>();
    hammer->Table = kit::Marker(w, "Table_hammer", task, kToolRest);
    hammer->Used_pin1 = "hoof_nail_in_1";
    hammer->Used_pin2 = "hoof_nail_in_2";
}

}  // namespace

void BuildHoof(World& w, GameMenu_control& hub) {
    GameObject* stage = hub.Make_Nail.get();
    Transform* ui = hub.Make_NailUI->transform();
    auto* repair = stage->AddComponent<Make_Repair>();

    repair->Nail_Bot = Picture(w, "Nail_Bot", stage, kHoofAt, "hoof_bottom", kHoof, kHoofOrder);
    repair->Nail_Top = Hidden(Picture(w, "Nail_Top", stage, kHoofAt, "hoof_top", kHoof, kHoofOrder));

    Ref<GameObject> Make_Repair::*const tasks[] = {&Make_Repair::Task_1, &Make_Repair::Task_2, &Make_Repair::Task_3,
                                                   &Make_Repair::Task_4, &Make_Repair::Task_5, &Make_Repair::Task_6,
                                                   &Make_Repair::Task_7, &Make_Repair::Task_8, &Make_Repair::Task_9};
    for (std::size_t k = 0; k < std::size(tasks); ++k) {
        GameObject* task = kit::Marker(w, "Task_" + std::to_string(k + 1), stage, {0, 0});
        // The nails' step and the old shoe show from the start; every other step waits for its turn.
        if (k >= 2) Hidden(task);
        repair->*tasks[k] = task;
    }
    BuildPullPins(w, repair->Task_1.get());
    BuildOldShoe(w, repair->Task_2.get(), *repair);
    for (const Pass& pass : kPasses) BuildPass(w, (repair->*pass.step).get(), pass);
    BuildNewShoe(w, repair->Task_7.get());
    BuildNewPins(w, repair->Task_8.get());

    GameObject* shadow = Picture(w, "Shadow", stage, {0, 0}, "hoof_shadow", kShadow, kShadowOrder);
    shadow->AddComponent<Object_script>();
    shadow->AddComponent<Animator>()->controller = ShadowAnimation();
    repair->Shadow = Hidden(shadow);
    GameObject* fx = kit::Marker(w, "Finish_ef", stage, kHoofAt);
    repair->Finish_ef = kit::Burst(fx, "fx_star", 24, false);
    repair->Finish_ef->startSize = 0.64f;  // fx_star's baked 64 pixels
    repair->Gift = Hidden(Picture(w, "Gift", stage, {0, 0}, "hoof_gift", kGift, kGiftOrder));

    repair->Bt_Exit = kit::BackKeyPresses(
        kit::Pressable(w, "Bt_Exit", ui, "uni_btn_home", kExitAt, kExit, hub.gameObject(), "Home_Main"));
    repair->Finish_im = "hoof_exit_done";
}

}  // namespace kp::unicornscene
