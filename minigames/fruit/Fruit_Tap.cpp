/*
 * Runs one fruit from its throw to its removal. Start throws it and sets the miss timer; a finger
 * entering it, or a fast swipe that Crossed detects for the blade, leads to Slice. Either ending
 * asks Fruit_Ninja for the next fruit. A fruit can be sliced repeatedly: each slice pushes the
 * pieces and restarts the removal, while _isDrag and sound hold the next throw, the bang and the
 * score to one time.
 */
#include "minigames/fruit/Fruit_Tap.h"

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/fruit/Fruit_Ninja.h"
#include "shell/AudioControl.h"

namespace kp {
namespace {

constexpr int kTorqueFrom = -25, kTorqueTo = 30;  // a whole number from -25 to 29
constexpr float kLeftPieceFrom = -15.f, kLeftPieceTo = 5.f;
constexpr int kRightPieceFrom = 5, kRightPieceTo = 15;  // a whole number from 5 to 14

// Whether the segment a-b meets the rectangle (Liang-Barsky clipping).
bool SegmentMeets(Vector2 a, Vector2 b, const Rect& r) {
    // t0 to t1 is the part of the segment inside the sides tested so far, with 0 at a and 1 at b.
    // From (-10, 5) to (30, 5) against a 20 by 10 rectangle at the origin, the left side raises t0
    // to 0.25 and the right side lowers t1 to 0.75, so they meet.
    float t0 = 0.f, t1 = 1.f;
    const Vector2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - r.x, r.x + r.width - a.x, a.y - r.y, r.y + r.height - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, and dividing would be by zero. It lies either
        // wholly beyond the side, which settles the answer, or within it, and then the side sets
        // no limit.
        if (p[i] == 0.f) {
            if (q[i] < 0.f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

const ClassInfo& Fruit_Tap::StaticClass() {
    static const ClassInfo info("Fruit_Tap", {
                                                 KP_OP(Fruit_Tap, Slice),
                                                 KP_OP(Fruit_Tap, _Destroy),
                                                 KP_OP(Fruit_Tap, DestroyObject),
                                             });
    return info;
}

void Fruit_Tap::Start() {
    fruit_body = GetComponent<Rigidbody2D>();
    Throw();
}

void Fruit_Tap::Throw() {
    if (fruit_body) {
        fruit_body->AddForce({0.f, kForce}, ForceMode2D::Force);
        fruit_body->AddTorque(static_cast<float>(Random::Range(kTorqueFrom, kTorqueTo)), ForceMode2D::Force);
    }
    // Set even without a body, so a fruit that cannot fly still makes way for the next. The timer
    // finds the method by its registered name, so a rename must change both.
    Invoke("_Destroy", kMissSeconds);
}

void Fruit_Tap::_Destroy() {
    if (fall) return;  // sliced: it goes 2 s after its latest slice instead
    Destroy(gameObject());
    if (Fruit_Ninja* ninja = Fruit_Ninja::Instance.get().get()) {
        // Init_Fruit returns at once unless this is set first.
        ninja->is_init = true;
        ninja->Init_Fruit();
    }
}

Routine Fruit_Tap::DestroyObject() {
    co_await Wait(delay);
    Destroy(gameObject());
}

void Fruit_Tap::Slice() {
    Fruit_Ninja* ninja = Fruit_Ninja::Instance.get().get();
    // The first slice releases the next fruit and sets fall, which makes the miss timer pass this
    // one by; later slices skip this step.
    if (_isDrag) {
        _isDrag = false;
        fall = true;
        if (ninja) {
            ninja->is_init = true;
            ninja->Init_Fruit();
        }
    }
    Show(SplashParticle, true);
    Show(Shadow_Image, false);
    if (auto* button = GetComponent<Button>()) button->interactable = false;
    for (const Ref<GameObject>& fx : array_ParticleObject) Show(fx, true);
    // Takes the whole fruit out of the physics, so it stays where it was cut while the pieces fly.
    if (fruit_body) fruit_body->simulated = false;
    FlyApart();
    delay = kSlicedSeconds;
    // Drops the removal that an earlier slice started, so the countdown begins anew.
    StopCoroutine(destroying_);
    destroying_ = StartCoroutine(DestroyObject());
    // Further slices end here: a fruit scores one hit and sounds once.
    if (sound) return;
    sound = true;
    if (AudioControl* audio = AudioControl::Instance.get().get()) audio->OpenSound("Fruit");
    if (ninja) ninja->AddHit();
}

// One round of impulses per child object of the fruit, whatever the child is; the pieces'
// masses are set with that in mind. Upwards, each piece gets the fruit's height.
void Fruit_Tap::FlyApart() {
    // The height is in world units and serves as the upward impulse: a fruit cut at y = 1.5 gives
    // 1.5, and one cut below 0 sends its pieces down.
    const float y = transform()->position().y;
    auto push = [&](std::size_t piece, float x) {
        Rigidbody2D* body = piece < fruit_list.size() ? fruit_list[piece].get() : nullptr;
        if (!body) return;
        // A body that is not dynamic does not react to forces, so the type is changed before the
        // push.
        body->bodyType = RigidbodyType2D::Dynamic;
        body->AddForce({x, y}, ForceMode2D::Impulse);
    };
    // With four children each piece gets four impulses, each with a newly drawn sideways part.
    // Adding a child to the fruit therefore makes the pieces fly harder.
    for (int round = 0, rounds = transform()->childCount(); round < rounds; ++round) {
        push(0, Random::Range(kLeftPieceFrom, kLeftPieceTo));
        // Two pieces go left and right. Otherwise the second is the middle one and gets no
        // sideways push, and the third goes right.
        if (fruit_list.size() == 2) {
            push(1, static_cast<float>(Random::Range(kRightPieceFrom, kRightPieceTo)));
        } else {
            push(1, 0.f);
            push(2, static_cast<float>(Random::Range(kRightPieceFrom, kRightPieceTo)));
        }
    }
}

// Catches a swipe so fast that both its ends lie outside the fruit. If either end is inside, the
// answer is false and the cut is left to the pointer events.
bool Fruit_Tap::Crossed(Vector2 screenFrom, Vector2 screenTo) const {
    const Graphic* area = GetComponent<Graphic>();
    RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = area ? area->canvas() : nullptr;
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!area || !rect || !root || !area->raycastTarget) return false;
    const Rect r = rect->Refresh();
    // The rectangle is in the fruit's own space, so the swipe is brought there too; the test then
    // holds while the fruit spins or is scaled.
    auto local = [&](Vector2 screen) { return transform()->InverseTransformPoint(root->ScreenToWorld(screen)).xy(); };
    const Vector2 a = local(screenFrom), b = local(screenTo);
    return !r.Contains(a) && !r.Contains(b) && SegmentMeets(a, b, r);
}

void Fruit_Tap::Enter(int pointerId) {
    // An id already inside is not inserted again, so an enter followed by a press of the same
    // finger slices once.
    if (inside_.insert(pointerId).second) Slice();
}

void Fruit_Tap::OnPointerEnter(PointerEventData& eventData) {
    // The mouse hovers without a press; only a pressed pointer is a finger on the fruit.
    if (eventData.pressed) Enter(eventData.pointerId);
}

void Fruit_Tap::OnPointerDown(PointerEventData& eventData) { Enter(eventData.pointerId); }

void Fruit_Tap::OnPointerExit(PointerEventData& eventData) { inside_.erase(eventData.pointerId); }

// A pointer let go over the fruit is no longer on it: its next press is a new entry.
void Fruit_Tap::LateUpdate() {
    // Without an event system no pointer can be looked up, and the set is emptied.
    const EventSystem* events = EventSystem::current();
    std::erase_if(inside_, [&](int id) {
        const PointerEventData* data = events ? events->pointerData(id) : nullptr;
        return !data || !data->pressed;
    });
}

}  // namespace kp
