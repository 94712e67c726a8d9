#include "unicorn/scene/RunnerScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "unicorn/BackGround_Movement.h"
#include "unicorn/Camera_script.h"
#include "unicorn/Cloudy_Move.h"
#include "unicorn/GamePlay_control.h"
#include "unicorn/Ground_script.h"
#include "unicorn/Jungle_Movement.h"
#include "unicorn/Map_Control.h"
#include "unicorn/Object_script.h"
#include "unicorn/Player_Movement.h"
#include "unicorn/RunnerMoves.h"
#include "unicorn/UnicornRig.h"

namespace kp::unicornscene {
namespace {

// ---- data tables (world units for the stage, reference pixels for the interface)

constexpr float kFloorY = -2.2f;   // the top of the ground strip drawn in the background
constexpr float kSegment = 14.8f;  // a segment's length: one width of the background picture

// The world: its speed at the start and its steps, the scenery layer's, the clouds'.
constexpr float kWorldSpeed = 0.25f;  // segments travel 14.8 x this units a second
constexpr float kWorldTimeUp = 5.f;
constexpr float kJungleSpeed = 1.2f, kJungleTimeUp = 5.f;
constexpr float kCloudSpeed = 0.01f;  // texture widths a second

// The opening camera move: from close on the unicorn to the whole view.
constexpr Vector3 kCameraFrom{-3.f, -1.3f, -kit::kCameraDistance};
constexpr float kCameraSize = 2.1f, kCameraGlide = 2.6f, kCameraWiden = 1.2f;

// The unicorn: its body box (the Part's numbers, in the body's units) is scaled to the drawn
// unicorn; the skeletons draw the pictures baked at half the stable's size.
constexpr float kBodyScale = 0.3f;
constexpr float kDrawScale = 0.5f;  // the "run_" pictures: half the stable's
constexpr const char* kPictures = "run_";
constexpr Vector2 kUnicornFrom{-5.5f, kFloorY + 0.07f};  // it runs in 2 units to its place
// Long, floaty jumps: a tap a moment early or late still clears a rock.
constexpr float kMass = 1.f, kGravityScale = 1.6f;
constexpr float kJumpHight = 8.5f;  // a jump rises 2.3 units for 1.1 s, a double jump 1.7 more
constexpr float kFlyHight = 125.f;  // x the step's length: 2.5 units a second upwards
constexpr float kCeilingY = 0.6f;
constexpr int kWingOrder = 1, kBodyOrder = 2, kHeadOrder = 3, kGuardOrder = 4, kPieceOrder = 5;

// The map segments: each a row of pieces, x from -7.4 to 7.4 about the segment's middle.
enum class Kind { Apple, Gold, Diamond, Shield, Rock, Cactus, Water, Platform };
struct Piece {
    Kind kind;
    float x, y;
};
struct Segment {
    const char* name;
    std::vector<Piece> pieces;
};
constexpr float kLow = kFloorY + 0.6f;  // pickups a running unicorn takes
const std::vector<Segment>& Segments() {
    static const std::vector<Segment> segments = {
        {"Map_apples",
         {{Kind::Apple, 0.f, kLow},
          {Kind::Apple, 1.2f, kLow},
          {Kind::Apple, 2.4f, kLow},
          {Kind::Apple, 3.6f, kLow},
          {Kind::Apple, 4.8f, kLow},
          {Kind::Apple, 6.f, kLow}}},
        {"Map_arc",
         {{Kind::Apple, -6.f, kLow},
          {Kind::Apple, -4.8f, kLow},
          {Kind::Apple, -1.f, -1.2f},
          {Kind::Apple, 0.f, -0.5f},
          {Kind::Apple, 1.f, -0.1f},
          {Kind::Apple, 2.f, -0.5f},
          {Kind::Apple, 3.f, -1.2f},
          {Kind::Gold, 1.f, 0.7f},
          {Kind::Apple, 5.f, kLow},
          {Kind::Apple, 6.2f, kLow}}},
        {"Map_rock",
         {{Kind::Apple, -6.f, kLow},
          {Kind::Apple, -4.8f, kLow},
          {Kind::Apple, -3.6f, kLow},
          {Kind::Rock, 0.f, 0.f},
          {Kind::Apple, -1.f, -0.9f},
          {Kind::Apple, 0.f, -0.3f},
          {Kind::Apple, 1.f, -0.9f},
          {Kind::Apple, 4.f, kLow}}},
        {"Map_water",
         {{Kind::Apple, -5.f, kLow},
          {Kind::Apple, -3.8f, kLow},
          {Kind::Apple, -2.6f, kLow},
          {Kind::Water, 0.5f, 0.f},
          {Kind::Gold, 0.5f, -0.2f},
          {Kind::Apple, 3.6f, kLow},
          {Kind::Apple, 4.8f, kLow}}},
        {"Map_platform",
         {{Kind::Shield, -5.f, kLow},
          {Kind::Platform, 1.5f, 0.f},
          {Kind::Apple, 0.5f, 0.7f},
          {Kind::Apple, 1.5f, 0.7f},
          {Kind::Apple, 2.5f, 0.7f},
          {Kind::Diamond, 1.5f, 1.4f},
          {Kind::Apple, 5.f, kLow},
          {Kind::Apple, 6.2f, kLow}}},
        {"Map_sky",
         {{Kind::Cactus, -2.f, 0.f},
          {Kind::Gold, 0.f, 1.f},
          {Kind::Gold, 1.2f, 1.2f},
          {Kind::Gold, 2.4f, 1.f},
          {Kind::Apple, 3.6f, kLow},
          {Kind::Apple, 4.8f, kLow},
          {Kind::Apple, 6.f, kLow}}},
        {"Map_two",
         {{Kind::Rock, -4.f, 0.f},
          {Kind::Apple, -1.5f, kLow},
          {Kind::Apple, -0.3f, kLow},
          {Kind::Apple, 0.9f, kLow},
          {Kind::Rock, 3.f, 0.f},
          {Kind::Diamond, 3.f, -0.2f},
          {Kind::Shield, 6.f, kLow}}},
        {"Map_hop",
         {{Kind::Apple, -6.f, kLow},
          {Kind::Apple, -3.5f, -1.f},
          {Kind::Apple, -2.5f, -0.4f},
          {Kind::Apple, -1.5f, -1.f},
          {Kind::Apple, 1.5f, -1.f},
          {Kind::Apple, 2.5f, -0.4f},
          {Kind::Apple, 3.5f, -1.f},
          {Kind::Apple, 6.f, kLow}}},
        {"Map_bridge",
         {{Kind::Platform, -3.f, 0.f},
          {Kind::Platform, 3.f, 0.f},
          {Kind::Gold, -3.f, 0.7f},
          {Kind::Gold, 3.f, 0.7f},
          {Kind::Apple, -4.f, kLow},
          {Kind::Apple, -2.f, kLow},
          {Kind::Apple, 0.f, kLow},
          {Kind::Apple, 2.f, kLow},
          {Kind::Apple, 4.f, kLow}}},
        {"Map_sparkle",
         {{Kind::Diamond, -5.f, -0.6f},
          {Kind::Apple, -3.8f, kLow},
          {Kind::Apple, -2.6f, kLow},
          {Kind::Gold, -1.f, -0.8f},
          {Kind::Shield, 1.f, kLow},
          {Kind::Apple, 2.6f, kLow},
          {Kind::Apple, 3.8f, kLow},
          {Kind::Diamond, 5.f, -0.6f}}},
    };
    return segments;
}
// The first two segments (Map_1, Map_2): apples only, while the child finds the buttons.
constexpr std::size_t kFirst = 0, kSecond = 1;

// Pictures of the pieces: name, baked size (pixels), its area (units, centred) and tag.
struct Look {
    const char* picture;
    Vector2 pixels;
    Vector2 area;
    const char* tag;
};
Look LookOf(Kind k) {
    switch (k) {
        case Kind::Apple: return {"run_apple", {60, 60}, {0.5f, 0.5f}, "Apple"};
        case Kind::Gold: return {"run_apple_gold", {60, 60}, {0.5f, 0.5f}, "Apple_gold"};
        case Kind::Diamond: return {"run_diamond", {60, 60}, {0.5f, 0.5f}, "Diamond"};
        case Kind::Shield: return {"run_shield", {80, 80}, {0.6f, 0.6f}, "Guard"};
        // Obstacles meet the unicorn a little inside their pictures: a near miss is a miss.
        case Kind::Rock: return {"run_rock", {90, 90}, {0.55f, 0.55f}, "Obstacle"};
        case Kind::Cactus: return {"run_cactus", {80, 110}, {0.45f, 0.8f}, "Obstacle"};
        case Kind::Water: return {"run_water", {200, 40}, {1.6f, 0.3f}, "Obstacle"};
        case Kind::Platform: return {"run_platform", {300, 50}, {3.f, 0.4f}, "Ground"};
    }
    return {"run_apple", {60, 60}, {0.5f, 0.5f}, "Apple"};
}

// The scenery pieces (600 x 360 pixels), standing on the horizon; two on screen 10 units apart.
constexpr int kJungles = 4;
constexpr float kJungleY = kFloorY + 1.8f, kJungleStart = 10.f, kJungleEnd = -10.f;

// The interface (reference pixels, centre 0, 0).
constexpr Vector2 kJumpAt{505, -225}, kFlyAt{-505, -225}, kBigButton{190, 190};
constexpr Vector2 kStartAt{0, 20}, kStartSize{240, 240};
constexpr Vector2 kPauseAt{575, 300}, kRound{110, 110};
constexpr Vector2 kBackAt{-570, 300}, kBack{100, 100};  // the kit's back button, where every game has it
constexpr Vector2 kBarAt{-505, -85}, kBarBack{260, 40}, kBarFill{244, 26};
constexpr Vector2 kIcon{64, 64};
constexpr float kCounterFont = 44.f, kResultFont = 48.f;
constexpr Color kCounterColour{0.3f, 0.16f, 0.45f, 1.f};  // dark on the pale sky
constexpr Color kResultColour{0.36f, 0.2f, 0.05f, 1.f};

// ---- helpers

GameObject* Hidden(GameObject* g) {
    g->SetActive(false);
    return g;
}

void NoPress(GameObject* g) { g->GetComponent<Image>()->raycastTarget = false; }

Text* Label(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size, float font, Color colour,
            TextAnchor align = TextAnchor::Centre) {
    auto* t = kit::TextElement(w, name, parent, "0", at, size, font)->GetComponent<Text>();
    t->color = colour;
    t->alignment = align;
    return t;
}

// A piece of a segment, at `x`, `y` in the segment; obstacles and platforms stand on the floor
// when given y 0.
void BuildPiece(World& w, GameObject& segment, const Piece& p, int index) {
    const Look look = LookOf(p.kind);
    const bool standing = p.kind == Kind::Rock || p.kind == Kind::Cactus;
    float y = p.y;
    if (standing) y = kFloorY + look.pixels.y / 200.f;
    if (p.kind == Kind::Water) y = kFloorY - 0.02f;
    GameObject* g = kit::Marker(w, std::string(look.picture) + "_" + std::to_string(index), &segment, {p.x, y});
    g->tag = look.tag;
    kit::Sprite(g, look.picture, {look.pixels.x / 100.f, look.pixels.y / 100.f},
                p.kind == Kind::Water ? 0 : kPieceOrder);
    auto* area = g->AddComponent<BoxCollider2D>();
    area->size = look.area;
    area->isTrigger = p.kind != Kind::Platform;
    if (p.kind == Kind::Platform) area->offset = {0.f, 0.05f};
    if (p.kind == Kind::Apple) {
        g->AddComponent<Object_script>();
        kit::QuietSource(g)->clip = kit::BakedClip("310_BiteSound");
    }
}

std::vector<TemplateRef> SegmentTemplates() {
    std::vector<TemplateRef> out;
    for (const Segment& s : Segments()) {
        const Segment* seg = &s;
        out.push_back(MakeTemplate(s.name, [seg](GameObject& g) {
            g.AddComponent<Map_Control>();
            int k = 0;
            for (const Piece& p : seg->pieces) BuildPiece(g.world(), g, p, k++);
        }));
    }
    return out;
}

// The state machines: the Part's states over the skeletons' moves. The body's carries the
// events: the footsteps, the box sizes and the end of the fall.
AnimatorControllerPtr Controller(bool body) {
    auto c = std::make_shared<AnimatorController>(body ? "runner_body" : "runner_part");
    c->AddState("Idle", 2.4f, true).Skeleton("idle");
    AnimatorState& run = c->AddState("Run", RunnerMoves::kRunLength, true).Skeleton(RunnerMoves::kRun);
    AnimatorState& up = c->AddState("Jump Up", RunnerMoves::kJumpLength).Skeleton(RunnerMoves::kJumpUp);
    c->AddState("Jump Down", RunnerMoves::kJumpLength).Skeleton(RunnerMoves::kJumpDown);
    AnimatorState& fly = c->AddState("Fly up", RunnerMoves::kFlyLength, true).Skeleton(RunnerMoves::kFlyUp);
    AnimatorState& down = c->AddState("Fly down", RunnerMoves::kJumpLength).Skeleton(RunnerMoves::kFlyDown);
    AnimatorState& fall = c->AddState("Fall", RunnerMoves::kFallLength).Skeleton(RunnerMoves::kFall);
    c->AddState("Rearing", RunnerMoves::kRearLength).Skeleton(RunnerMoves::kRear);
    c->AddTransition("Rearing", "Idle").ExitTime();
    if (body) {
        run.Event(0.f, "Resize_box_1").Event(0.f, "Run_audio");
        up.Event(0.f, "Resize_box_1");
        fly.Event(0.f, "Resize_box");
        down.Event(0.f, "Resize_box_1");
        // The results come a moment after the unicorn lies still.
        fall.Event(RunnerMoves::kFallLength + 0.2f, "Gameover");
    }
    return c;
}

Animator* Animate(GameObject* g, SkeletonAnimation* skeleton, bool body) {
    auto* a = g->AddComponent<Animator>();
    a->controller = Controller(body);
    a->skeleton = skeleton;
    return a;
}

SkeletonAnimation* Skeleton(GameObject* g, SkeletonDataPtr data, int order) {
    auto* s = g->AddComponent<SkeletonAnimation>();
    s->skeletonData = std::move(data);
    s->startingAnimation = "idle";
    s->sortingOrder = order;
    return s;
}

// ---- the parts

Player_Movement* BuildUnicorn(World& w, GameObject* root) {
    GameObject* unicorn = kit::Marker(w, "Unicorn", root, kUnicornFrom);
    unicorn->tag = "Player";
    unicorn->transform()->SetLocalScale({kBodyScale, kBodyScale, 1.f});
    auto* body = unicorn->AddComponent<Rigidbody2D>();
    body->mass = kMass;
    body->gravityScale = kGravityScale;
    body->freezeRotation = true;
    auto* box = unicorn->AddComponent<BoxCollider2D>();
    box->offset = Player_Movement::kStandingOffset;
    box->size = Player_Movement::kStandingSize;
    box->friction = 0.f;

    // The drawn unicorn: its middle over the box, its hooves on the box's floor.
    GameObject* look = kit::Marker(w, "Look", unicorn,
                                   {Player_Movement::kStandingOffset.x,
                                    Player_Movement::kStandingOffset.y - Player_Movement::kStandingSize.y / 2.f});
    const float inner = kDrawScale / kBodyScale;
    look->transform()->SetLocalScale({inner, inner, 1.f});

    auto* player = unicorn->AddComponent<Player_Movement>();
    player->Jump_Hight = kJumpHight;
    player->Fly_Hight = kFlyHight;
    player->Horns = UnicornRig::Horns();
    player->Hairs = UnicornRig::Hairs();
    player->Heads = UnicornRig::Heads();
    player->Nails = UnicornRig::Nails();
    player->Tails = UnicornRig::Tails();

    SkeletonDataPtr bodyData = UnicornRig::Body(kPictures);
    RunnerMoves::AddToBody(*bodyData);
    player->Ske_anim = Skeleton(look, bodyData, kBodyOrder);
    player->My_anim = Animate(unicorn, player->Ske_anim.get(), true);
    GameObject* head = kit::Marker(w, "Ske_anim_Head", look, {UnicornRig::kHeadX, UnicornRig::kHeadY});
    SkeletonDataPtr headData = UnicornRig::Head(kPictures);
    RunnerMoves::AddToHead(*headData);
    player->Ske_anim_Head = Skeleton(head, headData, kHeadOrder);
    player->Mane_anim = Animate(head, player->Ske_anim_Head.get(), false);
    const std::vector<std::string> wings = UnicornRig::WingPictures();
    for (std::size_t k = 0; k <= wings.size(); ++k) {
        GameObject* wing =
            kit::Marker(w, "Wing_anim" + std::to_string(k), look, {UnicornRig::kWingX, UnicornRig::kWingY});
        SkeletonDataPtr data = k == 0 ? UnicornRig::Wing(kPictures) : UnicornRig::WingOf(wings[k - 1], kPictures);
        RunnerMoves::AddToWing(*data);
        SkeletonAnimation* flap = Skeleton(wing, data, kWingOrder);
        if (k == 0) player->ske_anim_wing = flap;
        player->Wing_anim.push_back(Animate(wing, flap, false));
        wing->SetActive(false);
    }

    // The shield bubble round the drawn unicorn, and the shadow under it (a child of the body
    // itself, so that the start leaves it on the ground).
    GameObject* guard = kit::Marker(w, "Guard", look, {0.f, 1.9f});
    kit::Sprite(guard, "run_guard", {2.4f / kDrawScale, 2.4f / kDrawScale}, kGuardOrder);
    player->Guard = Hidden(guard);
    GameObject* shadow = kit::Marker(w, "Shadow", unicorn, {Player_Movement::kStandingOffset.x, -0.25f});
    kit::Sprite(shadow, "run_shadow", {1.4f / kBodyScale, 0.26f / kBodyScale}, 0);
    player->Shadow = shadow;
    return player;
}

void BuildScenery(World& w, GameObject* root) {
    const int background = SortingLayer::NameToID("Background");
    GameObject* bg = kit::Marker(w, "BackGround", root, {0, 0});
    kit::Sprite(bg, "run_bg", {14.8f, 7.2f})->sortingLayerID = background;
    auto* world = bg->AddComponent<BackGround_Movement>();
    world->speed = kWorldSpeed;
    world->Time_up = kWorldTimeUp;

    GameObject* clouds = kit::Marker(w, "Cloudy", root, {0, 2.6f});
    SpriteRenderer* band = kit::Sprite(clouds, "run_clouds", {12.8f, 2.f}, 1);
    band->sortingLayerID = background;
    clouds->AddComponent<Cloudy_Move>()->Speed = kCloudSpeed;

    GameObject* layer = kit::Marker(w, "Jungle", root, {0, 0});
    auto* jungle = layer->AddComponent<Jungle_Movement>();
    jungle->Speed = kJungleSpeed;
    jungle->Time_up = kJungleTimeUp;
    jungle->Start_Pos = kit::Marker(w, "Jungle_Start_Pos", layer, {kJungleStart, kJungleY});
    jungle->End_Pos = kit::Marker(w, "Jungle_End_Pos", layer, {kJungleEnd, kJungleY});
    for (int k = 0; k < kJungles; ++k) {
        // Entries 0 and 1 on screen, the rest wait.
        const float x = k == 0 ? -5.f : k == 1 ? 5.f : kJungleStart;
        GameObject* piece = kit::Marker(w, "Jungle" + std::to_string(k), layer, {x, kJungleY});
        kit::Sprite(piece, "run_jungle_" + std::to_string(k), {6.f, 3.6f}, 2)->sortingLayerID = background;
        if (k >= 2) piece->SetActive(false);
        jungle->Jungles.push_back(piece);
    }
}

void BuildWorld(World& w, GameObject* root, GamePlay_control& control, Player_Movement& player) {
    // The floor under the whole view: the ground strip of the background picture.
    GameObject* floor = kit::Marker(w, "Floor", root, {0.f, kFloorY - 0.7f});
    floor->tag = "Ground";
    floor->AddComponent<BoxCollider2D>()->size = {40.f, 1.4f};

    // Left of the view, above the floor: whatever the world carries there goes.
    GameObject* sweep = kit::Marker(w, "Ground_script", root, {-9.5f, kFloorY + 5.05f});
    auto* sweepBody = sweep->AddComponent<Rigidbody2D>();
    sweepBody->bodyType = RigidbodyType2D::Kinematic;
    sweepBody->useFullKinematicContacts = true;
    auto* sweepArea = sweep->AddComponent<BoxCollider2D>();
    sweepArea->size = {1.f, 10.f};
    sweepArea->isTrigger = true;
    sweep->AddComponent<Ground_script>();

    GameObject* maps = kit::Marker(w, "Maps", root, {0, 0});
    control.Maps = SegmentTemplates();
    control.Start_Pos = kit::Marker(w, "Start_Pos", maps, {kSegment, 0.f});
    control.End_Pos = kit::Marker(w, "End_Pos", maps, {-kSegment, 0.f});
    GameObject* first = Instantiate(control.Maps[kFirst], {0, 0, 0}, Quaternion::Identity(), maps->transform());
    GameObject* second =
        Instantiate(control.Maps[kSecond], {kSegment, 0, 0}, Quaternion::Identity(), maps->transform());
    first->name = "Map_1";
    second->name = "Map_2";
    player.Map_1 = Hidden(first);
    player.Map_2 = Hidden(second);
    player.Pos_Hight = kit::Marker(w, "Pos_Hight", root, {0.f, kCeilingY});
}

void BuildInterface(World& w, Transform* ui, GameObject* root, Player_Movement& player, GamePlay_control& control,
                    Camera_script& camera) {
    // The way back to the stable, there from the opening on (the back key presses it too).
    kit::BackKeyPresses(kit::Pressable(w, "Btn_back", ui, "button_back", kBackAt, kBack, root, "Exit"));
    GameObject* canvas = kit::Element(w, "Canvas", ui, {0, 0}, {1280, 720});
    camera.Canvas = Hidden(canvas);
    Transform* c = canvas->transform();
    GameObject* unicorn = player.gameObject();

    // The live counters along the top, right of the way back.
    NoPress(kit::ImageElement(w, "Icon_apple", c, "run_icon_apple", {-460, 305}, kIcon));
    player.Apple_txt = Label(w, "Apple_txt", c, {-370, 305}, {110, 64}, kCounterFont, kCounterColour, TextAnchor::Left);
    NoPress(kit::ImageElement(w, "Icon_gold", c, "run_icon_gold", {-270, 305}, kIcon));
    player.AppleGold_txt =
        Label(w, "AppleGold_txt", c, {-180, 305}, {110, 64}, kCounterFont, kCounterColour, TextAnchor::Left);
    NoPress(kit::ImageElement(w, "Icon_distance", c, "run_icon_distance", {20, 305}, kIcon));
    player.Dis_1txt = Label(w, "Dis_1txt", c, {140, 305}, {180, 64}, kCounterFont, kCounterColour, TextAnchor::Left);
    player.Dis_1txt->text = "0 m";
    // In play the back key pauses; on the pause panel it leaves.
    kit::BackKeyPresses(kit::Pressable(w, "Btn_pause", c, "run_btn_pause", kPauseAt, kRound, root, "Pause"));

    // Jump at the right, fly (held) at the left with its power bar, and the start in the middle.
    kit::Pressable(w, "Btn_jump", c, "run_btn_jump", kJumpAt, kBigButton, unicorn, "Down_Jump");
    GameObject* fly = kit::Element(w, "Fly_ui", c, {0, 0}, {1280, 720});
    kit::HoldPressable(w, "Btn_fly", fly->transform(), "run_btn_fly", kFlyAt, kBigButton, unicorn, "Enter_Fly",
                       "Exit_fly");
    NoPress(kit::ImageElement(w, "Bar_back", fly->transform(), "run_bar_back", kBarAt, kBarBack));
    GameObject* bar = kit::ImageElement(w, "Mana_Bar", fly->transform(), "run_bar_fill", kBarAt, kBarFill);
    NoPress(bar);
    player.Mana_Bar = bar->GetComponent<Image>();
    player.Fly_ui = fly;
    GameObject* start = kit::Pressable(w, "Btn_start", c, "run_btn_start", kStartAt, kStartSize, unicorn, "Start_Run");
    Ref<GameObject> startRef(start);
    kit::ButtonOf(start)->onClick.AddListener([startRef] {
        if (startRef) startRef->SetActive(false);
    });

    // The pause panel.
    GameObject* pause = kit::ModalPanel(w, "Pausepn", ui);
    NoPress(kit::ImageElement(w, "Pause_plate", pause->transform(), "run_pause_panel", {0, 0}, {520, 300}));
    kit::Pressable(w, "Btn_continue", pause->transform(), "button_play", {110, 0}, {150, 150}, root, "Continue");
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_exit_pause", pause->transform(), "button_home", {-110, 0}, {130, 130}, root, "Exit"));
    control.Pausepn = pause;

    // The result panel: what was taken and how far, the coins each gave, and the two records.
    GameObject* over = kit::ModalPanel(w, "Gameover_obj", ui);
    Transform* o = over->transform();
    NoPress(kit::ImageElement(w, "Result_plate", o, "run_panel", {0, 10}, {760, 540}));
    struct Row {
        const char* icon;
        const char* name;
        Ref<Text>* count;
        Ref<Text>* coins;
        const char* coinName;
    };
    const Row rows[] = {{"run_icon_apple", "Applett_txt", &player.Applett_txt, &player.Coin1_txt, "Coin1_txt"},
                        {"run_icon_gold", "AppleGoldtt_txt", &player.AppleGoldtt_txt, &player.Coin2_txt, "Coin2_txt"},
                        {"run_icon_distance", "Dis_txt", &player.Dis_txt, &player.Coin3_txt, "Coin3_txt"}};
    for (int k = 0; k < 3; ++k) {
        const float y = 190.f - 80.f * static_cast<float>(k);
        NoPress(
            kit::ImageElement(w, std::string("Result_icon_") + std::to_string(k), o, rows[k].icon, {-280, y}, kIcon));
        *rows[k].count = Label(w, rows[k].name, o, {-150, y}, {160, 70}, kResultFont, kResultColour);
        NoPress(
            kit::ImageElement(w, std::string("Result_coin_") + std::to_string(k), o, "run_icon_coin", {40, y}, kIcon));
        *rows[k].coins = Label(w, rows[k].coinName, o, {170, y}, {180, 70}, kResultFont, kResultColour);
    }
    NoPress(kit::ImageElement(w, "Total_coin", o, "run_icon_coin", {40, -50}, kIcon));
    player.Cointotal_txt = Label(w, "Cointotal_txt", o, {170, -50}, {180, 70}, kResultFont + 8.f, kResultColour);
    NoPress(kit::ImageElement(w, "Best_total", o, "run_icon_trophy", {-280, -130}, kIcon));
    player.Hightscore_txt = Label(w, "Hightscore_txt", o, {-150, -130}, {180, 70}, kResultFont, kResultColour);
    NoPress(kit::ImageElement(w, "Best_distance", o, "run_icon_trophy", {40, -130}, kIcon));
    player.BestDistan_txt = Label(w, "BestDistan_txt", o, {170, -130}, {200, 70}, kResultFont, kResultColour);
    kit::BackKeyPresses(kit::Pressable(w, "Btn_exit", o, "button_home", {-120, -215}, {130, 130}, root, "Exit"));
    GameObject* replay = kit::Pressable(w, "Btn_replay", o, "button_replay", {120, -215}, {130, 130}, root, "Replay");
    // The run starts again in a fresh copy of the scene.
    Ref<GameObject> rootRef(root);
    kit::ButtonOf(replay)->onClick.AddListener([rootRef] {
        if (rootRef) rootRef->world().scenes().LoadScene("Runner");
    });
    player.Gameover_obj = over;
    pause->transform()->SetAsLastSibling();
}

}  // namespace

void BuildRunner(World& w) {
    const kit::Stage stage = kit::GameRoot(w, "Runner", false);
    GameObject* root = stage.root;
    auto* control = root->AddComponent<GamePlay_control>();

    GameObject* eye = stage.camera->gameObject();
    eye->transform()->SetLocalPosition(kCameraFrom);
    stage.camera->orthographicSize = kCameraSize;
    auto* camera = eye->AddComponent<Camera_script>();
    camera->My_camera = stage.camera;
    camera->speed = kCameraGlide;
    camera->Size_Target = kit::kViewHalfHeight;
    camera->Speed_Size = kCameraWiden;

    BuildScenery(w, root);
    Player_Movement* player = BuildUnicorn(w, root);
    BuildWorld(w, root, *control, *player);
    BuildInterface(w, stage.ui->transform(), root, *player, *control, *camera);
}

}  // namespace kp::unicornscene
