/*
 * Builds the fireworks scene in code. BuildFirework makes the holder with the controller and, if
 * none is live, a pool; it turns each row of kEffects into a template through BuildEffect, then
 * adds the stage, the sky and the back button. Rocket, sparks and flash take their timing from the
 * same constant, so the burst comes as the climb ends. ReshowFirework shows a scene that is
 * already built.
 */
#include "minigames/fireworks/scene/FireworksScene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "minigames/fireworks/Fireworks_Control.h"
#include "minigames/fireworks/Night_Sky.h"
#include "shell/PoolManager.h"

namespace kp::fireworksscene {
namespace {

constexpr float kTimeRate = 0.3f;
// Every firework's rocket climbs for this long before it bursts: the bangs are baked to match.
constexpr float kBurstAt = 0.25f;
// Covered in kBurstAt: 2.2 units in 0.25 s is 8.8 units per second on average.
constexpr float kRiseFrom = 2.2f;  // world units below the finger

using Palette = std::vector<Color>;
// Each inner list is one palette and a launch draws a whole one, so the colours of a row appear
// together. The last row mixes four hues in one firework.
const std::vector<Palette> kBright = {
    {{1.f, 0.32f, 0.32f}, {1.f, 0.54f, 0.5f}},
    {{0.41f, 0.94f, 0.68f}, {0.73f, 0.96f, 0.79f}},
    {{0.25f, 0.77f, 1.f}, {0.5f, 0.85f, 1.f}},
    {{0.88f, 0.25f, 0.98f}, {0.92f, 0.5f, 0.99f}},
    {{1.f, 0.67f, 0.25f}, {1.f, 0.82f, 0.5f}},
    {{1.f, 0.32f, 0.32f}, {1.f, 0.84f, 0.25f}, {0.25f, 0.77f, 1.f}, {0.41f, 0.94f, 0.68f}},
};
const std::vector<Palette> kGold = {{{1.f, 0.84f, 0.25f}, {1.f, 0.9f, 0.5f}},
                                    {{1.f, 0.76f, 0.3f}, {1.f, 0.97f, 0.85f}}};
const std::vector<Palette> kLove = {{{1.f, 0.3f, 0.55f}, {1.f, 0.55f, 0.7f}}, {{0.95f, 0.2f, 0.3f}, {1.f, 0.6f, 0.8f}}};
const std::vector<Palette> kGlitter = {{{1.f, 1.f, 1.f}, {0.75f, 0.87f, 1.f}}, {{1.f, 1.f, 1.f}, {1.f, 0.9f, 0.55f}}};

// The effects: sparks of `picture` (baked at `size` hundredths of a unit) flying out along
// `shape`; `bursts` bursts of `count` each at the same moment make a palm's fronds (a ring
// of a few directions, each filled at many speeds).
struct EffectDef {
    // Becomes the template's name behind a prefix: "burst" gives "firework_burst".
    const char* name;
    ParticleShape shape;
    const char* picture;
    float size;
    int count, bursts;
    float speed, speedRandomness, lifetime, lifetimeRandomness, drag, gravity;
    bool twinkle;
    // Points at one of the lists above, which live as long as the program; BuildEffect copies the
    // list into the effect.
    const std::vector<Palette>* palettes;
};
// The values are positional and must follow the field order of EffectDef. The palm sends 7 bursts
// of 8, so 56 sparks along 8 directions. Ring, heart and star have no speed randomness, because
// sparks of unequal speed would blur their outline.
const std::array<EffectDef, 7> kEffects = {{
    {"burst", ParticleShape::Cone, "fw_spark", 0.12f, 64, 1, 3.4f, 0.35f, 1.3f, 0.3f, 1.1f, 0.25f, false, &kBright},
    {"ring", ParticleShape::Ring, "fw_spark", 0.12f, 40, 1, 3.0f, 0.f, 1.2f, 0.1f, 1.0f, 0.15f, false, &kBright},
    {"willow", ParticleShape::Cone, "fw_spark_small", 0.08f, 60, 1, 2.8f, 0.3f, 2.3f, 0.25f, 1.5f, 0.6f, false, &kGold},
    {"palm", ParticleShape::Ring, "fw_spark", 0.12f, 8, 7, 3.4f, 0.65f, 1.6f, 0.15f, 0.8f, 0.5f, false, &kBright},
    {"sparkle", ParticleShape::Cone, "fw_glitter", 0.16f, 56, 1, 2.8f, 0.6f, 1.7f, 0.4f, 1.0f, 0.15f, true, &kGlitter},
    {"heart", ParticleShape::Heart, "fw_spark", 0.12f, 48, 1, 2.6f, 0.f, 1.4f, 0.05f, 0.9f, 0.08f, false, &kLove},
    {"star", ParticleShape::Star, "fw_spark", 0.12f, 50, 1, 2.7f, 0.f, 1.4f, 0.05f, 0.9f, 0.08f, false, &kGold},
}};

// Faint stars that come out as the sky darkens (world units, above the town).
constexpr std::array<Vector2, 14> kStars = {{
    {-5.6f, 3.1f},
    {-4.2f, 2.2f},
    {-3.1f, 3.3f},
    {-1.9f, 2.6f},
    {-0.6f, 3.2f},
    {0.7f, 2.4f},
    {1.8f, 3.0f},
    {3.0f, 2.2f},
    {-5.0f, 1.0f},
    {-2.6f, 1.4f},
    {0.2f, 1.2f},
    {2.4f, 1.0f},
    {5.6f, 1.6f},
    {4.2f, 0.6f},
}};

// Fills one template with three particle children: the rocket's trail, the sparks and the flash.
// They start together, and the sparks and the flash hold their bursts back until kBurstAt.
void BuildEffect(GameObject& g, const EffectDef& def) {
    World& w = g.world();
    auto* effect = g.AddComponent<Firework_Effect>();
    // Climb, spark lifetime and a margin of 0.1 s: the burst takes 0.25 + 1.3 + 0.1 = 1.65 s, the
    // willow 2.65 s. A longer lifetime in the table therefore also keeps the copy out of the pool
    // for longer.
    effect->length = kBurstAt + def.lifetime + 0.1f;
    effect->palettes = *def.palettes;
    effect->rise = kBurstAt;
    effect->riseFrom = kRiseFrom;

    GameObject* rocket = w.CreateObject("rocket", g.transform());
    ParticleSystem* trail = kit::Burst(rocket, "fw_spark_small", 0, /*playOnAwake=*/true);
    // The trail emits steadily instead of in bursts. At 160 a second, a climb of 0.25 s leaves
    // about 40 sparks, some 0.055 units apart over 2.2 units.
    trail->bursts.clear();
    trail->loop = true;
    trail->emissionRate = 160.f;  // a spark every 5 pixels of the climb: an unbroken streak
    trail->startSize = 0.08f;
    trail->startSpeed = 0.4f;
    trail->directionAngle = 270.f;
    trail->spreadAngle = 40.f;
    trail->startLifetime = 0.3f;
    trail->startLifetimeRandomness = 0.3f;
    trail->startColor = {1.f, 0.9f, 0.65f, 1.f};
    effect->rocket = trail;

    GameObject* sparks = w.CreateObject("sparks", g.transform());
    ParticleSystem* fx = kit::Burst(sparks, def.picture, 0, /*playOnAwake=*/true);
    // Several equal entries at the same moment: the palm gets seven, the other effects one.
    fx->bursts.assign(static_cast<std::size_t>(def.bursts), ParticleBurst{kBurstAt, def.count});
    // Lasts 0.05 s longer than the wait for the burst, so the burst falls within the playing time.
    fx->duration = kBurstAt + 0.05f;
    fx->shape = def.shape;
    fx->startSize = def.size;
    fx->startSpeed = def.speed;
    fx->startSpeedRandomness = def.speedRandomness;
    fx->startLifetime = def.lifetime;
    fx->startLifetimeRandomness = def.lifetimeRandomness;
    fx->drag = def.drag;
    fx->gravityModifier = def.gravity;
    fx->twinkle = def.twinkle;
    fx->fadeFrom = 0.55f;  // bright, then a quick fade: a firework dies out at the end
    // The drawn palette goes to the sparks alone; the trail keeps the warm colour set above.
    effect->tinted = {fx};

    GameObject* flash = w.CreateObject("flash", g.transform());
    ParticleSystem* glow = kit::Burst(flash, "fw_flash", 0, /*playOnAwake=*/true);
    // One particle without speed stays at the burst point and lights it for 0.18 s.
    glow->bursts = {{kBurstAt, 1}};
    glow->duration = kBurstAt + 0.05f;
    glow->startSize = 0.64f;
    glow->startSpeed = 0.f;
    glow->startLifetime = 0.18f;
}

void BuildSky(World& w, const kit::Stage& stage) {
    auto* sky = stage.camera->gameObject()->AddComponent<Night_Sky>();
    sky->sky = stage.camera;
    // Gives the camera the dusk colour at build time, before Night_Sky first paints.
    stage.camera->backgroundColor = sky->dusk;
    const int background = SortingLayer::NameToID("Background");
    // Half the picture's height of 2.4 is added to -3.6, which puts the town at y = -2.4. A change
    // of the height needs the same change here.
    GameObject* town = kit::Marker(w, "town", stage.root, {0, -3.6f + 1.2f});
    kit::Sprite(town, "firework_town", {12.8f, 2.4f})->sortingLayerID = background;
    GameObject* moon = kit::Marker(w, "moon", stage.root, {5.1f, 2.7f});
    kit::Sprite(moon, "fw_moon", {1.1f, 1.1f}, 1)->sortingLayerID = background;
    for (std::size_t i = 0; i < kStars.size(); ++i) {
        GameObject* star = kit::Marker(w, "star" + std::to_string(i), stage.root, kStars[i]);
        SpriteRenderer* sprite = kit::Sprite(star, "fw_sky_star", {0.1f, 0.1f}, 1);
        sprite->sortingLayerID = background;
        // Night_Sky sets the alpha of the stars on this list; a star left out would not follow the
        // darkness.
        sky->stars.emplace_back(sprite);
    }
}

}  // namespace

void BuildFirework(World& w) {
    World::BuildScope scope(w);
    GameObject* holder = w.CreateObject("Firework");
    // The pool serves the fireworks wherever it sits; the room's own one does when it is there.
    if (!PoolManager::Instance()) holder->AddComponent<PoolManager>();
    // The controller looks for its AudioSource on its own object, so the source belongs on the
    // holder.
    kit::QuietSource(holder);
    auto* control = holder->AddComponent<Fireworks_Control>();
    // Has to be set before the controller's Start, which copies it into waitFor.
    control->time_rate = kTimeRate;
    control->list_audio = {kit::BakedClip("firework_bang"), kit::BakedClip("firework_crackle"),
                           kit::BakedClip("firework_double"), kit::BakedClip("firework_boom")};
    // The lambda holds def by reference. That works even if a template is filled later, because
    // kEffects outlives the builder.
    for (const EffectDef& def : kEffects)
        control->list_par.push_back(
            MakeTemplate(std::string("firework_") + def.name, [&def](GameObject& g) { BuildEffect(g, def); }));

    const kit::Stage stage = kit::GameRoot(w, "scene");
    // The controller sits on the holder, above the stage, so hiding the stage in Back leaves the
    // controller's own object active.
    stage.root->transform()->SetParent(holder->transform(), false);
    control->scene = stage.root;
    BuildSky(w, stage);
    GameObject* hud = w.CreateObject("hud", stage.root->transform());
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_back", hud->transform(), "button_back", {-570, 300}, {100, 100}, holder, "Back"));
}

bool ReshowFirework(int) {
    // The id is ignored. A controller without a scene counts as none, so the caller gets false and
    // nothing is shown.
    Fireworks_Control* control = Fireworks_Control::Instance.get().get();
    if (!control || !control->scene) return false;
    control->scene->SetActive(true);
    return true;
}

}  // namespace kp::fireworksscene
