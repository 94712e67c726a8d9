/*
 * Builds the world-space objects of a stage from small helpers that hand back what they made, so a
 * caller can adjust it further. GameRoot gives the root and canvas objects that other helpers take
 * as parents. Backdrop is a Marker with a Sprite, and Confetti is a Marker with a Burst whose
 * values it then overrides. WinPanel goes on the canvas instead of among the sprites.
 */
#include "kit/StagePieces.h"

#include <memory>
#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/UiPieces.h"

namespace kp::kit {

Stage GameRoot(World& w, const std::string& name, bool survivesLoads) {
    GameObject* root = w.CreateObject(name);
    if (survivesLoads) w.DontDestroyOnLoad(root);
    GameObject* eye = w.CreateObject("Camera", root->transform());
    eye->tag = Camera::kMainCameraTag;
    // The canvas below uses the same distance, which puts its plane at z = 0, where Marker places
    // its objects. Change both together.
    eye->transform()->SetLocalPosition({0, 0, -kCameraDistance});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = kViewHalfHeight;
    GameObject* ui = w.CreateObject("ui", root->transform());
    ui->AddComponent<RectTransform>();
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvas->planeDistance = kCameraDistance;
    canvas->sortingOrder = 1;  // above the sprites of the default layer
    // The camera and the distance are set before this call, so the change of mode already finds
    // them.
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    return {root, ui, camera};
}

GameObject* Marker(World& w, const std::string& name, GameObject* parent, Vector2 at) {
    GameObject* g = w.CreateObject(name, parent->transform());
    g->transform()->SetLocalPosition({at.x, at.y, 0});
    return g;
}

SpriteRenderer* Sprite(GameObject* g, const std::string& picture, Vector2 size, int order) {
    auto* sprite = g->AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

GameObject* Backdrop(World& w, GameObject* root, const std::string& picture, const std::string& name) {
    GameObject* g = Marker(w, name, root, {0, 0});
    // 1280 x 720 reference pixels become 12.8 x 7.2 units, the height being twice the camera's
    // half height of 3.6.
    Sprite(g, picture, {Canvas::kReferenceWidth / 100.f, Canvas::kReferenceHeight / 100.f})->sortingLayerID =
        SortingLayer::NameToID("Background");
    return g;
}

AudioSource* QuietSource(GameObject* g) {
    auto* source = g->AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

ParticleSystem* Burst(GameObject* g, const std::string& picture, int count, bool playOnAwake) {
    auto* fx = g->AddComponent<ParticleSystem>();
    fx->sprite = picture;
    fx->loop = false;
    fx->playOnAwake = playOnAwake;
    // With no steady emission, the particles come only from the one burst at time 0.
    fx->emissionRate = 0.f;
    fx->bursts = {{0.f, count}};
    fx->startSpeed = 3.f;
    fx->startSize = 0.4f;
    fx->startLifetime = 0.8f;
    fx->spreadAngle = 360.f;
    fx->sortingLayerID = SortingLayer::NameToID("Effects");
    return fx;
}

ParticleSystem* Confetti(World& w, GameObject* root) {
    GameObject* g = Marker(w, "Finish_ef", root, {0, 1.5f});
    ParticleSystem* fx = Burst(g, "confetti", 40, false);
    // These replace the values from Burst: 5 units a second for 2 s carries a piece up to 10 units
    // before gravity, against 2.4 for a plain burst (3 for 0.8 s).
    fx->startSpeed = 5.f;
    fx->gravityModifier = 0.3f;
    fx->startLifetime = 2.f;
    return fx;
}

GameObject* WinPanel(World& w, GameObject* ui, const std::string& name) {
    GameObject* panel = ModalPanel(w, name, ui->transform());
    // Centred 40 up and 440 high, the picture spans y from -180 to 260, which leaves 180 pixels
    // free below it for buttons.
    ImageElement(w, "trophy", panel->transform(), "panel_win", {0, 40}, {640, 440});
    return panel;
}

TemplateRef Scaled(std::string name, Template::Builder build, float scale) {
    auto t = std::make_shared<Template>(std::move(name), std::move(build));
    t->localScale = {scale, scale, 1};
    return t;
}

}  // namespace kp::kit
