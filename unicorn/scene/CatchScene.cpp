#include "unicorn/scene/CatchScene.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "unicorn/Play_game.h"
#include "unicorn/Shove_Move.h"

namespace kp::unicornscene {
namespace {

// ---- data tables (reference pixels for the interface, world units for the stage)

// The catcher on the grass and its limits; the spawn line just above the view.
constexpr float kCatcherY = -2.65f, kCatcherLimit = 5.3f;
constexpr Vector2 kCatcher{1.6f, 1.6f};  // the bucket, baked at 160 pixels
constexpr Vector2 kMouth{1.3f, 0.5f};    // its catching area, over its opening
constexpr float kMouthY = 0.35f;
constexpr Vector2 kHint{3.2f, 0.8f};  // the arrows either side of it
constexpr float kSpawnY = 3.9f, kSpawnLimit = 5.4f;
constexpr Vector2 kCloud{12.8f, 1.7f};
constexpr float kCloudY = 2.85f;

// The items: picture, size in world units (the baked pixels / 100), tag. A drag of 3 lets them
// fall at about 3 units a second, slow enough for a small child.
struct Item {
    const char* name;
    const char* picture;
    float size;
    const char* tag;
};
constexpr Item kApples[] = {
    {"Apple_red", "uni_apple_0", 0.9f, "Clean"},
    {"Apple_green", "uni_apple_1", 0.9f, "Clean"},
    {"Apple_yellow", "uni_apple_2", 0.9f, "Clean"},
    {"Apple_wormy", "catch_apple_bad", 0.9f, "Durty"},
};
constexpr Item kWaters[] = {
    {"Drop_clean", "uni_drop", 0.8f, "Clean"},
    {"Drop_clean2", "uni_drop", 0.8f, "Clean"},
    {"Drop_muddy", "catch_drop_bad", 0.8f, "Durty"},
};
constexpr float kFallDrag = 3.f;
constexpr float kItemLife = 6.f;  // seconds of game time: a missed item is gone by then
constexpr int kItemOrder = 5, kCloudOrder = 10, kCatcherOrder = 20;

constexpr Vector2 kBackAt{-570, 300}, kPauseAt{570, 300};
constexpr Vector2 kRound{100, 100}, kRoundLarge{110, 110};
constexpr Vector2 kLogoAt{-75, 300}, kScoreAt{45, 300}, kScoreBox{170, 90};
constexpr float kScoreFont = 60.f;
constexpr Vector2 kGuide{640, 420}, kGuideAt{0, 60};
constexpr Vector2 kPlay{150, 150}, kPlayAt{0, -235};
constexpr Vector2 kPauseButtons[] = {{-200, 0}, {0, 0}, {200, 0}};
constexpr Vector2 kOkAt{0, -230};

// ---- helpers

GameObject* Hidden(GameObject* g) {
    g->SetActive(false);
    return g;
}

TemplateRef ItemTemplate(const Item& item) {
    return MakeTemplate(item.name, [item](GameObject& g) {
        g.tag = item.tag;
        kit::Sprite(&g, item.picture, {item.size, item.size}, kItemOrder);
        auto* body = g.AddComponent<Rigidbody2D>();
        body->drag = kFallDrag;
        body->freezeRotation = true;
        g.AddComponent<CircleCollider2D>()->radius = item.size * 0.4f;
        Object::Destroy(&g, kItemLife);
    });
}

template <std::size_t N>
std::vector<TemplateRef> Templates(const Item (&items)[N]) {
    std::vector<TemplateRef> out;
    for (const Item& item : items) out.push_back(ItemTemplate(item));
    return out;
}

}  // namespace

void BuildCatch(World& w) {
    const kit::Stage stage = kit::GameRoot(w, "Catch", false);
    GameObject* root = stage.root;
    Transform* ui = stage.ui->transform();
    kit::Backdrop(w, root, "catch_bg", "Bg_catch");

    // The catcher with its catching area; the game's controller is on it.
    GameObject* catcher = kit::Marker(w, "Shove", root, {0, kCatcherY});
    kit::Sprite(catcher, "catch_bucket", kCatcher, kCatcherOrder);
    auto* body = catcher->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    auto* mouth = catcher->AddComponent<BoxCollider2D>();
    mouth->size = kMouth;
    mouth->offset = {0, kMouthY};
    mouth->isTrigger = true;
    GameObject* hint = kit::Marker(w, "Pos_start", catcher, {0, 0});
    kit::Sprite(hint, "catch_arrows", kHint, kCatcherOrder - 1);
    Hidden(hint);

    auto* game = catcher->AddComponent<Shove_Move>();
    game->Pos_start = hint;
    game->Left = kit::Marker(w, "Left", root, {-kCatcherLimit, kCatcherY});
    game->Right = kit::Marker(w, "Right", root, {kCatcherLimit, kCatcherY});
    GameObject* cloud = kit::Marker(w, "Cloudy", root, {0, kCloudY});
    kit::Sprite(cloud, "catch_cloud", kCloud, kCloudOrder);
    game->Cloudy = cloud;

    GameObject* spawner = kit::Marker(w, "Play_game", root, {0, kSpawnY});
    auto* spawn = spawner->AddComponent<Play_game>();
    spawn->Left = kit::Marker(w, "Spawn_Left", spawner, {-kSpawnLimit, 0});
    spawn->Right = kit::Marker(w, "Spawn_Right", spawner, {kSpawnLimit, 0});
    spawn->Apples = Templates(kApples);
    spawn->Waters = Templates(kWaters);

    // The score, under the game's title picture.
    game->Logo_apple = Hidden(kit::ImageElement(w, "Logo_apple", ui, "uni_apple_0", kLogoAt, {90, 90}));
    game->Logo_Water = Hidden(kit::ImageElement(w, "Logo_Water", ui, "uni_drop", kLogoAt, {80, 80}));
    GameObject* score = kit::TextElement(w, "Score_txt", ui, "0/20", kScoreAt, kScoreBox, kScoreFont);
    game->Score_txt = score->GetComponent<Text>();

    GameObject* pause = kit::ModalPanel(w, "Pause_pn", ui);
    kit::Pressable(w, "Btn_pause", ui, "uni_btn_pause", kPauseAt, kRoundLarge, catcher, "Pause", {Arg{pause}});
    kit::Pressable(w, "Btn_replay", pause->transform(), "button_replay", kPauseButtons[0], {130, 130}, catcher,
                   "Replay");
    kit::BackKeyPresses(kit::Pressable(w, "Btn_continue", pause->transform(), "button_play", kPauseButtons[1], kPlay,
                                       catcher, "Continue", {Arg{pause}}));
    kit::Pressable(w, "Btn_home", pause->transform(), "button_home", kPauseButtons[2], {130, 130}, catcher, "Back");

    // How to play, in pictures: the game waits behind it.
    GameObject* guide = kit::ModalPanel(w, "Guide_pn", ui);
    guide->SetActive(true);
    game->Guide_Apple = kit::ImageElement(w, "Guide_Apple", guide->transform(), "catch_guide_apple", kGuideAt, kGuide);
    game->Guide_Water =
        Hidden(kit::ImageElement(w, "Guide_Water", guide->transform(), "catch_guide_water", kGuideAt, kGuide));
    for (GameObject* g : {game->Guide_Apple.get(), game->Guide_Water.get()})
        g->GetComponent<Image>()->raycastTarget = false;
    kit::Pressable(w, "Btn_start", guide->transform(), "button_play", kPlayAt, kPlay, catcher, "Start_game");
    game->Guide_pn = guide;
    // Over the how-to picture too: a child may leave before playing.
    kit::BackKeyPresses(kit::Pressable(w, "Btn_back", ui, "button_back", kBackAt, kRound, catcher, "Back"));

    GameObject* win = kit::WinPanel(w, stage.ui, "Win");
    kit::BackKeyPresses(kit::Pressable(w, "Btn_ok", win->transform(), "button_ok", kOkAt, kRoundLarge, catcher, "Ok"));
    game->Win = win;
}

}  // namespace kp::unicornscene
