#include "minigames/fruit/scene/FruitScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "minigames/fruit/Blade_Trail.h"
#include "minigames/fruit/Fruit_Ninja.h"
#include "minigames/fruit/Fruit_Tap.h"

namespace kp::fruitscene {
namespace {

// The fruits: pictures fruit_<key>_<piece> (the whole emoji cut in `pieces` upright strips,
// each reaching kSeam pixels over its neighbours) and fruit_<key>_shadow, and the colour of
// the juice.
struct FruitKind {
    const char* key;
    int pieces;
    Color juice;
};
constexpr std::array<FruitKind, 10> kFruits = {{
    {"watermelon", 3, {0.90f, 0.22f, 0.21f}},
    {"orange", 2, {0.98f, 0.55f, 0.00f}},
    {"apple", 2, {1.00f, 0.88f, 0.51f}},
    {"lemon", 2, {1.00f, 0.92f, 0.23f}},
    {"strawberry", 2, {0.93f, 0.25f, 0.48f}},
    {"peach", 2, {1.00f, 0.67f, 0.57f}},
    {"pineapple", 3, {1.00f, 0.79f, 0.16f}},
    {"kiwi", 2, {0.55f, 0.76f, 0.29f}},
    {"grapes", 2, {0.56f, 0.14f, 0.67f}},
    {"coconut", 2, {0.96f, 0.96f, 0.96f}},
}};

// A fruit is drawn 150 pixels across; its copies come out at Fruit_Ninja::kFruitScale, so its
// element is larger by the inverse, and every picture in it is baked at its drawn size.
constexpr float kFruitPixels = 150.f;
constexpr float kUnits = 1.f / Fruit_Ninja::kFruitScale;  // element units per drawn pixel
constexpr float kFruitSize = kFruitPixels * kUnits;
constexpr Vector2 kShadowOffset{9.f * kUnits, -9.f * kUnits};
constexpr int kSeam = 2;  // pixels each piece reaches over its neighbour

constexpr int kTrails = 5;  // fingers that each draw a blade

// The score hops and bounces: neither scaled nor turned, so it is always copied unscaled.
AnimatorControllerPtr ScoreController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("score");
        c->AddState("Idle", 1.f, true);
        c->AddState("Score_fruit", 0.35f)
            .Curve(AnimatedProperty::PositionY, {{0, 0}, {0.1f, 16}, {0.22f, 0}, {0.29f, 5}, {0.35f, 0}});
        c->AddTransition("Score_fruit", "Idle").ExitTime();
        return c;
    }();
    return controller;
}

// Juice thrown out and pulled down: `pixels` is the picture's baked size.
ParticleSystem* Juice(GameObject* g, const Color& juice, const char* picture, float pixels, int count, float speed,
                      float lifetime) {
    ParticleSystem* fx = kit::Burst(g, picture, count, /*playOnAwake=*/true);
    fx->startSize = pixels / 100.f;
    fx->startColor = juice;
    fx->startSpeed = speed;
    fx->startSpeedRandomness = 0.6f;
    fx->startLifetime = lifetime;
    fx->startLifetimeRandomness = 0.3f;
    fx->gravityModifier = 0.6f;
    fx->duration = 0.1f;
    return fx;
}

GameObject* Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 at,
                    Vector2 pixels) {
    GameObject* g = kit::ImageElement(parent.world(), name, parent.transform(), sprite, at, pixels * kUnits);
    g->GetComponent<Image>()->raycastTarget = false;  // the fruit itself takes the finger
    return g;
}

// One fruit: an invisible square that takes the finger, over it the shadow, the pieces side
// by side making the whole fruit, and the juice shown when it is cut.
void BuildFruit(GameObject& g, const FruitKind& kind) {
    World& w = g.world();
    // The size only: the copy stands where it was thrown from.
    g.AddComponent<RectTransform>()->SetSizeDelta({kFruitSize, kFruitSize});
    g.AddComponent<Image>()->color = Color::Clear();
    g.AddComponent<Button>()->transition = Selectable::Transition::None;
    g.AddComponent<Rigidbody2D>()->mass = kFruitMass;
    auto* shape = g.AddComponent<CircleCollider2D>();
    shape->radius = kFruitSize * 0.4f;
    shape->isTrigger = true;  // fruits and pieces fly through each other
    auto* fruit = g.AddComponent<Fruit_Tap>();
    const std::string key = kind.key;

    fruit->Shadow_Image = Picture(g, "shadow", "fruit_" + key + "_shadow", kShadowOffset, {kFruitPixels, kFruitPixels});
    GameObject* splash = w.CreateObject("splash", g.transform());
    Juice(splash, kind.juice, "juice_blob", 28.f, 12, 2.2f, 0.55f);
    splash->SetActive(false);
    fruit->SplashParticle = splash;

    const int share = static_cast<int>(kFruitPixels) / kind.pieces;
    const int children = kind.pieces + 3;  // shadow, splash, pieces, drops
    for (int i = 0; i < kind.pieces; ++i) {
        // Pieces overlap by kSeam pixels, so no line shows between them while the fruit spins.
        const int from = std::max(0, i * share - kSeam);
        const int to = std::min(static_cast<int>(kFruitPixels), (i + 1) * share + kSeam);
        const float width = static_cast<float>(to - from);
        const float x = static_cast<float>(from + to) / 2.f - kFruitPixels / 2.f;
        GameObject* piece = Picture(g, "piece" + std::to_string(i), "fruit_" + key + "_" + std::to_string(i),
                                    {x * kUnits, 0}, {width, kFruitPixels});
        auto* body = piece->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;  // rides with the fruit until it is cut
        // Every child of the fruit gives the pieces one more round of impulses: as heavy as
        // there are rounds, a piece flies at about one round's speed.
        body->mass = static_cast<float>(children);
        auto* pieceShape = piece->AddComponent<CircleCollider2D>();
        pieceShape->radius = width * kUnits * 0.45f;
        pieceShape->isTrigger = true;
        fruit->fruit_list.emplace_back(body);
    }
    GameObject* drops = w.CreateObject("drops", g.transform());
    Juice(drops, kind.juice, "juice_drop", 12.f, 22, 4.5f, 0.8f);
    drops->SetActive(false);
    fruit->array_ParticleObject = {drops};
}

void BuildBlade(World& w, GameObject* root, GameObject* fruits) {
    GameObject* g = w.CreateObject("blade", root->transform());
    auto* blade = g->AddComponent<Blade_Trail>();
    blade->fruits = fruits;
    for (int i = 0; i < kTrails; ++i) {
        auto* line = w.CreateObject("trail" + std::to_string(i), g->transform())->AddComponent<LineRenderer>();
        line->startColor = {1, 1, 1, 0};  // the oldest point, faded out
        line->endColor = {1, 1, 1, 1};
        line->startWidth = 0.04f;
        line->endWidth = 0.2f;
        line->sortingLayerID = SortingLayer::NameToID("UI");
        blade->trails.emplace_back(line);
    }
}

void BuildHud(World& w, GameObject* root, GameObject* holder, Fruit_Ninja& game) {
    GameObject* hud = w.CreateObject("hud", root->transform());
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    GameObject* score = kit::ImageElement(w, "score", hud->transform(), "fruit_score_plate", {0, 300}, {240, 96});
    score->GetComponent<Image>()->raycastTarget = false;
    kit::ImageElement(w, "icon", score->transform(), "fruit_score_icon", {-72, 0}, {64, 64})
        ->GetComponent<Image>()
        ->raycastTarget = false;
    GameObject* text = kit::TextElement(w, "txt_score", score->transform(), "0", {30, 0}, {140, 80}, 60.f);
    auto* label = text->GetComponent<Text>();
    label->color = Color::White();
    label->raycastTarget = false;
    game.txt_score = label;
    game.txt_ani = score->AddComponent<Animator>();
    game.txt_ani->controller = ScoreController();
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_back", hud->transform(), "button_back", {-570, 300}, {100, 100}, holder, "Back"));
}

}  // namespace

void BuildFruitNinja(World& w) {
    World::BuildScope scope(w);
    GameObject* holder = w.CreateObject("FruitNinja");
    auto* game = holder->AddComponent<Fruit_Ninja>();
    const kit::Stage stage = kit::GameRoot(w, "scene");
    stage.root->transform()->SetParent(holder->transform(), false);
    game->scene = stage.root;
    kit::Backdrop(w, stage.root, "fruit_board");
    game->pos_init = kit::Marker(w, "pos_init", stage.root, {0, kLaunchY});
    game->pos_left = kit::Marker(w, "pos_left", stage.root, {-kLaunchX, 0});
    game->pos_right = kit::Marker(w, "pos_right", stage.root, {kLaunchX, 0});
    GameObject* fruits =
        kit::Element(w, "fruits", stage.ui->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    game->pos_parent = fruits;
    for (const FruitKind& kind : kFruits)
        game->fruit_Obj.push_back(
            MakeTemplate(std::string("fruit_") + kind.key, [&kind](GameObject& g) { BuildFruit(g, kind); }));
    BuildBlade(w, stage.root, fruits);
    BuildHud(w, stage.root, holder, *game);
}

bool ReshowFruitNinja(int) {
    Fruit_Ninja* game = Fruit_Ninja::Instance.get().get();
    if (!game || !game->scene) return false;
    game->scene->SetActive(true);
    game->Load_data();
    return true;
}

}  // namespace kp::fruitscene
