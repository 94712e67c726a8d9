/*
 * Places a UI tree on the screen or in front of a camera, and converts points between screen and
 * world. Mode, camera and scale come from the topmost canvas, so a nested one follows its root.
 * Apply writes the root's transform from the screen size and camera as they are at that moment, so
 * it has to run again after either changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"

namespace kp {
namespace {
constexpr float kTiny = 1e-6f;

// A parent scale of about zero has no inverse, so the wanted scale is used undivided.
float SafeDivide(float a, float b) { return std::fabs(b) > kTiny ? a / b : a; }

// World units per screen pixel of a camera, read through its own conversion across the whole
// screen: a one-pixel step between two far-off world points loses float digits, enough to draw
// a 1280-pixel picture 0.04 pixels too wide, off the renderer's own-size path.
float UnitsPerPixel(const Camera& cam) {
    const float span = float(std::max(1, Screen::width()));
    return (cam.ScreenToWorldPoint({span, 0, 0}).x - cam.ScreenToWorldPoint({0, 0, 0}).x) / span;
}
}  // namespace

const ClassInfo& Canvas::StaticClass() {
    static const ClassInfo info("Canvas");
    return info;
}

// On a nested canvas this only stores the mode, since the root is placed by its own.
void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    rootCanvas()->Apply();
}

// Climbs to the very top and keeps the last canvas met, not the nearest.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    Canvas* root = rootCanvas();
    if (root == this || overrideSorting) return sortingOrder;
    // A nested canvas without its own order takes the nearest one above that has one.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && (c == root || c->overrideSorting))
            return c->sortingOrder;
    return root->sortingOrder;
}

int Canvas::clampedSortingOrder() const {
    const int order = std::clamp(sortingOrder, -kMaxSortingOrder, kMaxSortingOrder);
    // An order of 40000 gives 32767. The flag is never reset, so a later bad order on this canvas
    // is clamped without a log line.
    if (order != sortingOrder && !loggedOrder_) {
        loggedOrder_ = true;
        Debug::Log("Canvas on " + gameObject()->Path() + ": sorting order " + std::to_string(sortingOrder) +
                   " out of range, using " + std::to_string(order));
    }
    return order;
}

const Camera* Canvas::activeCamera() const { return rootCanvas()->ModeCamera(); }

const Camera* Canvas::ModeCamera() const {
    if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    // A disabled camera counts as none and the main camera stands in; null from there means
    // overlay.
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

bool Canvas::drawsAsOverlay() const { return activeCamera() == nullptr; }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const float ref = root->referenceResolution.y;
    // A NaN, infinite or below-one height would spoil the division, so such a canvas goes
    // unscaled.
    if (!std::isfinite(ref) || ref < 1.f) return 1.f;
    return float(Screen::height()) / ref;
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    // On a 2560x1440 screen with a reference height of 720, s is 2 and the rectangle is 1280x720
    // starting at (-640, -360).
    const float w = float(Screen::width()) / s, h = float(Screen::height()) / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::Apply() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    Vector3 position{Screen::width() * 0.5f, Screen::height() * 0.5f, 0.f};
    float scale = s;
    if (const Camera* cam = activeCamera()) {
        const Vector3 eye = cam->transform()->position();
        position = {eye.x, eye.y, eye.z + planeDistance};
        scale = s * UnitsPerPixel(*cam);
    }
    Transform* t = transform();
    const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::One();
    t->SetRotation(Quaternion::Identity());
    // Local scale is the wanted world scale over the parent's: 2 wanted under a parent at 4 gives
    // 0.5.
    t->SetLocalScale(
        {SafeDivide(scale, parentScale.x), SafeDivide(scale, parentScale.y), SafeDivide(1.f, parentScale.z)});
    t->SetPosition(position);
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (const Camera* cam = activeCamera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Canvas* root = rootCanvas();
    if (const Camera* cam = activeCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, root->planeDistance});
    return {screen.x, screen.y, root->transform()->position().z};
}

void Canvas::OnEnable() {
    // Called for its effect: the world then has an event system to serve this canvas.
    gameObject()->world().Get<EventSystem>();
    rootCanvas()->Apply();
}

}  // namespace kp
