// Names checked, not logged: every registered scene, built with the real atlas index and sound
// bank, binds only operations its targets publish, draws only baked pictures, plays only baked
// clips, and logs no unknown name while it is built and settles.
#include <string>
#include <variant>
#include <vector>

#include "app/AppHost.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/content/SceneGuard.h"

namespace kp::test {
namespace {

// Whether a bound argument reaches a parameter of that kind (the engine converts int to float
// and to text).
bool Fits(ArgKind kind, const Arg& arg) {
    switch (kind) {
        case ArgKind::Int: return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
        case ArgKind::Float: return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::Bool: return std::holds_alternative<bool>(arg);
        case ArgKind::Text: return std::holds_alternative<std::string>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::Object: return std::holds_alternative<GameObject*>(arg);
    }
    return false;
}

// Some behaviour of `target` publishes `op` and takes `args`.
bool Publishes(const GameObject& target, const std::string& op, const std::vector<Arg>& args) {
    for (const auto& c : target.components()) {
        const auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b) continue;
        for (const Operation& candidate : b->Class().operations()) {
            if (candidate.name != op || candidate.args.size() != args.size()) continue;
            bool fits = true;
            for (std::size_t i = 0; i < args.size(); ++i) fits = fits && Fits(candidate.args[i], args[i]);
            if (fits) return true;
        }
    }
    return false;
}

void ButtonsAndAnimationEventsCallPublishedOperations(const BuiltScene& scene) {
    for (GameObject* g : scene.objects) {
        if (const Button* button = g->GetComponent<Button>())
            for (const UIEvent::Binding& b : button->onClick.bindings()) {
                const GameObject* target = b.target.get();
                EXPECT_TRUE(target && Publishes(*target, b.operation, b.args))
                    << g->Path() << " calls " << b.operation << " on " << b.targetPath;
            }
        if (const Animator* animator = g->GetComponent<Animator>(); animator && animator->controller)
            for (const AnimatorState& state : animator->controller->states())
                for (const AnimationEvent& e : state.events) {
                    std::vector<Arg> args;
                    if (e.argument) args.push_back(*e.argument);
                    EXPECT_TRUE(Publishes(*g, e.operation, args))
                        << g->Path() << ": state " << state.name << " calls " << e.operation;
                }
    }
}

void DrawsOnlyBakedPictures(const BuiltScene& scene) {
    const SpriteLibrary& pictures = SpriteLibrary::Current();
    ASSERT_GT(pictures.size(), 0u) << "no baked atlas index";
    auto baked = [&](const GameObject& g, const std::string& sprite) {
        EXPECT_TRUE(sprite.empty() || pictures.Has(sprite)) << g.Path() << " draws " << sprite;
    };
    for (GameObject* g : scene.objects) {
        if (const Image* image = g->GetComponent<Image>()) baked(*g, image->sprite);
        if (const SpriteRenderer* sprite = g->GetComponent<SpriteRenderer>()) baked(*g, sprite->sprite);
        if (const ParticleSystem* fx = g->GetComponent<ParticleSystem>()) baked(*g, fx->sprite);
    }
}

void PlaysOnlyBakedClips(const BuiltScene& scene) {
    const ClipLibrary& clips = scene.host.clips();
    for (GameObject* g : scene.objects) {
        const AudioSource* source = g->GetComponent<AudioSource>();
        if (!source || !source->clip) continue;
        EXPECT_TRUE(clips.Has(source->clip->name())) << g->Path() << " plays " << source->clip->name();
    }
}

// What the engine logs when a name does not resolve: none may appear.
void LogsNoUnknownName(const BuiltScene& scene) {
    const char* const kUnknown[] = {
        "UIEvent: ",         "sprite not found",      "audio clip not found",    "sound group not found",
        "has no loadable clips", "has no receiver",   "which no behaviour of the object has", "could not be found",
        "no stand-in for scene", "no picture named",  "unknown sorting layer",
    };
    for (const std::string& line : scene.log)
        for (const char* marker : kUnknown) EXPECT_EQ(line.find(marker), std::string::npos) << line;
}

// Every check over a built scene, by name.
const struct {
    const char* name;
    void (*check)(const BuiltScene&);
} kSceneChecks[] = {
    {"buttons and animation events call published operations", ButtonsAndAnimationEventsCallPublishedOperations},
    {"draws only baked pictures", DrawsOnlyBakedPictures},
    {"plays only baked clips", PlaysOnlyBakedClips},
    {"logs no unknown name", LogsNoUnknownName},
};

TEST_P(EveryScene, PassesEveryCheck) {
    const BuiltScene scene = Built();
    for (const auto& c : kSceneChecks) {
        SCOPED_TRACE(c.name);
        c.check(scene);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScene, ::testing::ValuesIn(RegisteredScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kp::test
