// kit: the world-space pieces of a game stage: a root with its own camera and camera canvas,
// markers, world sprites, a backdrop, particle bursts, confetti and the win panel.
// One world unit is 100 reference pixels; the camera shows 12.8 x 7.2 units.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace kp {
class World;
class AudioSource;
class Camera;
class ParticleSystem;
class SpriteRenderer;
}  // namespace kp

namespace kp::kit {

constexpr float kViewHalfHeight = 3.6f;
constexpr float kCameraDistance = 10.f;

struct Stage {
    GameObject* root;
    GameObject* ui;  // the stage's camera canvas, drawn over its sprites
    Camera* camera;
};
// A root with a main camera and a camera canvas of its own, so that the stage's bodies, sprites
// and lines share one world. It outlives scene loads unless `survivesLoads` is false (a scene
// built again on every opening).
Stage GameRoot(World& w, const std::string& name, bool survivesLoads = true);

// An empty object at `at` (world units) in `parent`: a place the game reads.
GameObject* Marker(World& w, const std::string& name, GameObject* parent, Vector2 at);
// A world picture drawn at `size` world units (its baked pixels / 100), so that it needs no
// look-up of the picture's size.
SpriteRenderer* Sprite(GameObject* g, const std::string& picture, Vector2 size, int order = 0);
// A full-view picture on the background sorting layer, an object `name` of `root`.
GameObject* Backdrop(World& w, GameObject* root, const std::string& picture, const std::string& name = "background");
// An audio source that waits to be played.
AudioSource* QuietSource(GameObject* g);
// A one-shot burst of `count` particles of `picture` in every direction, on the effects layer.
ParticleSystem* Burst(GameObject* g, const std::string& picture, int count, bool playOnAwake);
// The win confetti above the middle of the stage.
ParticleSystem* Confetti(World& w, GameObject* root);
// The hidden win panel: a dimmed screen that takes every press, and the trophy; the game adds
// its buttons. Named after the game's field that holds it.
GameObject* WinPanel(World& w, GameObject* ui, const std::string& name = "Win_obj");
// A template whose copies come out at `scale`.
TemplateRef Scaled(std::string name, Template::Builder build, float scale);

}  // namespace kp::kit
