// ui: canvases, rectangles, images, texts, buttons, canvas groups and the event system that
// hands touches and the mouse to them (and to world colliders nobody on a canvas took).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. A root canvas drives its own transform: in overlay mode one canvas
// unit is reference pixels scaled to the screen (the world position of a child is its screen
// position times that scale); in camera mode the same layout sits in front of worldCamera, so
// switching the mode keeps every child's local placement and only moves where it lands.
// Layout follows a reference resolution of 1280x720, scaled to match the screen's height.
// A camera canvas without a usable camera behaves as an overlay one.
class Canvas : public Behaviour {
    KP_CLASS(Canvas)
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;
    // Orders beyond this draw as if at it, so that no order reaches past the world or overlay band.
    static constexpr int kMaxSortingOrder = 32767;

    Ref<Camera> worldCamera;       // camera mode: the camera; empty means the main camera
    int sortingOrder = 0;          // higher draws (and takes pointers) above lower
    bool overrideSorting = false;  // a nested canvas uses its own sortingOrder only when set
    float planeDistance = 100.f;   // camera mode: distance in front of the camera
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};

    RenderMode renderMode() const { return renderMode_; }
    // Takes effect at once: children land where the new mode puts them.
    void SetRenderMode(RenderMode mode);

    // The canvas that drives this one's placement (itself when it has no canvas above).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // The sorting order that applies to graphics under this canvas.
    int effectiveSortingOrder() const;
    // This canvas's own sortingOrder clamped to +-kMaxSortingOrder (logged once).
    int clampedSortingOrder() const;
    // True when the root canvas is drawn as an overlay (including a camera canvas without camera).
    bool drawsAsOverlay() const;
    // The camera a camera canvas uses now, or null.
    const Camera* activeCamera() const;
    // Canvas units per screen pixel's worth of reference layout: screen height / reference height.
    float scaleFactor() const;
    // The canvas's own rectangle in its local units, centred on its position.
    Rect rect() const;

    // Places the root canvas's transform for the current screen, mode and camera.
    void Apply();
    // World point -> screen pixel, and back (z of the canvas plane), for this canvas's mode.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    void OnEnable() override;

private:
    // The camera this canvas would use as a root.
    const Camera* ModeCamera() const;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    mutable bool loggedOrder_ = false;
};

}  // namespace kp
