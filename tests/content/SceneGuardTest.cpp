// Names checked, not logged: every registered scene, built with the real atlas index and sound
// bank, binds only operations its targets publish, draws only baked pictures, plays only baked
// clips, and logs no unknown name while it is built and settles. Laid out for a child: no two
// pressable elements shown together overlap, nothing pressable and no text leaves the screen,
// every text fits its box, and every panel dims and blocks what is under it.
#include <algorithm>
#include <optional>
#include <sstream>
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
#include "engine/input/Screen.h"
#include "engine/render/SdlTextMetrics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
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
        "UIEvent: ",
        "sprite not found",
        "audio clip not found",
        "sound group not found",
        "has no loadable clips",
        "has no receiver",
        "which no behaviour of the object has",
        "could not be found",
        "no stand-in for scene",
        "no picture named",
        "unknown sorting layer",
    };
    for (const std::string& line : scene.log)
        for (const char* marker : kUnknown) EXPECT_EQ(line.find(marker), std::string::npos) << line;
}

// ---- Layout ----

// Overlaps that are the design, by parts of the two elements' paths.
const struct {
    const char* lower;
    const char* upper;
    const char* why;
} kMeantOverlaps[] = {
    {"/pn_piano/piano_body/slot", "/pn_piano/piano_body/slot", "a black key lies over the tops of its two white keys"},
};

bool IsPressable(const GameObject& g) {
    for (const auto& c : g.components()) {
        const auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b || !b->enabled()) continue;
        if (dynamic_cast<const IPointerDownHandler*>(b) || dynamic_cast<const IPointerClickHandler*>(b) ||
            dynamic_cast<const IBeginDragHandler*>(b))
            return true;
    }
    return false;
}

std::vector<const GameObject*> Chain(const GameObject& g) {
    std::vector<const GameObject*> up;
    for (const Transform* t = g.transform(); t; t = t->parent()) up.push_back(t->gameObject());
    return up;
}

// Whether the two can show at once as the scene built them: every object between their common
// parent and each of them is switched on (panels that show one at a time are not compared).
bool ShownTogether(const GameObject& a, const GameObject& b) {
    const std::vector<const GameObject*> ua = Chain(a), ub = Chain(b);
    auto common = [&](const GameObject* g) { return std::find(ub.begin(), ub.end(), g) != ub.end(); };
    const auto lca = std::find_if(ua.begin(), ua.end(), common);
    if (lca == ua.end() || *lca == &a || *lca == &b) return false;  // another stage, or one inside the other
    auto onBelow = [&](const std::vector<const GameObject*>& up) {
        for (const GameObject* g : up) {
            if (g == *lca) return true;
            if (!g->activeSelf()) return false;
        }
        return true;
    };
    return onBelow(ua) && onBelow(ub);
}

struct Placed {
    const GameObject* object;
    Rect rect;  // reference pixels, (0, 0) at the bottom left
};

std::optional<Rect> ReferenceRect(const GameObject& g) {
    const auto r = ScreenRectOf(g);
    if (!r) return std::nullopt;
    const float sx = Canvas::kReferenceWidth / float(Screen::width()),
                sy = Canvas::kReferenceHeight / float(Screen::height());
    return Rect{r->x * sx, r->y * sy, r->width * sx, r->height * sy};
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1.f;  // edges that meet are not an overlap
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kTouch &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kTouch;
}

bool OnScreen(const Rect& r) {
    constexpr float kSlack = 1.f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= Canvas::kReferenceWidth + kSlack &&
           r.y + r.height <= Canvas::kReferenceHeight + kSlack;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " size " << r.width << " x " << r.height << ")";
    return out.str();
}

bool MeantOverlap(const GameObject& a, const GameObject& b) {
    const std::string pa = a.Path(), pb = b.Path();
    for (const auto& m : kMeantOverlaps)
        if ((pa.find(m.lower) != std::string::npos && pb.find(m.upper) != std::string::npos) ||
            (pb.find(m.lower) != std::string::npos && pa.find(m.upper) != std::string::npos))
            return true;
    return false;
}

// Two buttons that make the same calls (a picture and the cross on it, both closing it) may
// overlap: a press on either does the same.
bool SameCalls(const GameObject& a, const GameObject& b) {
    const auto* ba = a.GetComponent<Button>();
    const auto* bb = b.GetComponent<Button>();
    if (!ba || !bb || ba->onClick.bindings().empty()) return false;
    const auto& x = ba->onClick.bindings();
    const auto& y = bb->onClick.bindings();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const UIEvent::Binding& p, const UIEvent::Binding& q) {
        return p.target.get() == q.target.get() && p.operation == q.operation && p.args.size() == q.args.size();
    });
}

void NoTwoPressablesShownTogetherOverlap(const BuiltScene& scene) {
    std::vector<Placed> pressables;
    for (GameObject* g : scene.objects)
        if (IsPressable(*g))
            if (const auto r = ReferenceRect(*g)) pressables.push_back({g, *r});
    for (std::size_t i = 0; i < pressables.size(); ++i)
        for (std::size_t j = i + 1; j < pressables.size(); ++j) {
            const Placed &a = pressables[i], &b = pressables[j];
            if (!Overlap(a.rect, b.rect) || !ShownTogether(*a.object, *b.object) ||
                MeantOverlap(*a.object, *b.object) || SameCalls(*a.object, *b.object))
                continue;
            ADD_FAILURE() << a.object->Path() << " " << Describe(a.rect) << " overlaps " << b.object->Path() << " "
                          << Describe(b.rect);
        }
}

void NothingPressableAndNoTextLeavesTheScreen(const BuiltScene& scene) {
    for (GameObject* g : scene.objects) {
        const bool text = g->GetComponent<Text>() != nullptr;
        if (!text && !IsPressable(*g)) continue;
        if (const auto r = ReferenceRect(*g); r && !OnScreen(*r))
            ADD_FAILURE() << g->Path() << (text ? " (a text) " : " ") << Describe(*r)
                          << " leaves the 1280 x 720 screen";
    }
}

void EveryTextFitsItsBox(const BuiltScene& scene) {
    for (GameObject* g : scene.objects) {
        const Text* text = g->GetComponent<Text>();
        const auto r = text ? ReferenceRect(*g) : std::nullopt;
        if (!r || text->text.empty()) continue;
        const auto extent = MeasureWrappedText(text->text, text->fontSize, r->width, text->bold);
        ASSERT_TRUE(extent) << "no font to measure texts with";
        constexpr float kSlack = 2.f;
        EXPECT_TRUE(!extent->wordBroken && extent->height <= r->height + kSlack)
            << g->Path() << ": \"" << text->text << "\" at " << text->fontSize << " takes " << extent->width << " x "
            << extent->height << " in a box of " << r->width << " x " << r->height;
    }
}

// A panel's card (a picture named panel_... or popup_...) sits on a shade over the whole screen
// that dims what is under it and takes the presses meant for it.
void EveryPanelDimsAndBlocksWhatIsUnderIt(const BuiltScene& scene) {
    auto isCard = [](const Image& image) {
        return image.sprite.rfind("panel_", 0) == 0 || image.sprite.rfind("popup_", 0) == 0;
    };
    auto isShade = [](const GameObject& g) {
        const Image* image = g.GetComponent<Image>();
        const auto r = ReferenceRect(g);
        return image && image->raycastTarget && image->color.a >= 0.2f && r && r->x <= 1.f && r->y <= 1.f &&
               r->x + r->width >= Canvas::kReferenceWidth - 1.f && r->y + r->height >= Canvas::kReferenceHeight - 1.f;
    };
    for (GameObject* g : scene.objects) {
        const Image* image = g->GetComponent<Image>();
        if (!image || !isCard(*image)) continue;
        bool shaded = false;
        for (const Transform* t = g->transform(); t && !shaded; t = t->parent()) shaded = isShade(*t->gameObject());
        EXPECT_TRUE(shaded) << g->Path() << " (" << image->sprite
                            << ") shows without a shade that dims and blocks what is under it";
    }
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
    {"no two pressables shown together overlap", NoTwoPressablesShownTogetherOverlap},
    {"nothing pressable and no text leaves the screen", NothingPressableAndNoTextLeavesTheScreen},
    {"every text fits its box", EveryTextFitsItsBox},
    {"every panel dims and blocks what is under it", EveryPanelDimsAndBlocksWhatIsUnderIt},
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
