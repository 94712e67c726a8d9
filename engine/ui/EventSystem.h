// ui: hands every pointer to the UI element under it, or to the world collider under it.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/PointerState.h"
#include "engine/ui/PointerEventData.h"

namespace kp {

class BackKey;
class Graphic;

// Each frame, right after input, walks InputModule's pointers (the mouse and each finger,
// each with its own PointerEventData) and delivers pointer down, up, click, enter, exit,
// begin drag, drag, end drag and drop. The target is the topmost UI graphic that takes
// pointers (overlay canvases above camera canvases, then higher sorting order, then drawn
// later); when none, the world collider under the main camera's world point, which also
// hears OnMouseDown / OnMouseDrag / OnMouseUp on all its behaviours.
//
// The back key (Escape) goes, after the pointers, to the BackKey shown last that is still
// active and enabled (BackKey.h).
//
// A press on an interactable selectable makes it the selected object while that pointer holds
// it; the release (or a press elsewhere) clears it.
class EventSystem : public Module {
public:
    // World point and layer mask -> the object of the collider there, or null. The default
    // asks Physics2D::OverlapPoint; an empty one leaves the world out.
    using WorldPicker = std::function<GameObject*(Vector2 worldPoint, int layerMask)>;
    static constexpr float kDefaultDragThreshold = 10.f;  // pixels before a press turns into a drag

    explicit EventSystem(World& world);

    // The event system of the current world (created on first use); null without a world.
    static EventSystem* current();

    bool enabled = true;
    float dragThreshold = kDefaultDragThreshold;

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // The pointer (by id, -1 the mouse) is over a UI element now.
    bool IsPointerOverGameObject(int pointerId) const;
    // Any pointer, the mouse or a finger, is over a UI element now (fingers drive no mouse
    // pointer here, so a touch game asks this one).
    bool IsPointerOverGameObject() const;
    const PointerEventData* pointerData(int pointerId) const;

    // The topmost UI element taking pointers at a screen point, else the world collider there.
    RaycastResult Raycast(Vector2 screen) const;
    // UI elements taking pointers at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }

    // BackKey's side: shown (moves it to the top) and hidden.
    void AddBackKey(BackKey& key);
    void RemoveBackKey(const BackKey& key);
    // The BackKey the next press goes to, or null.
    BackKey* backKeyOnTop() const;
    // Runs the back key as if it went down now; false when no BackKey is shown.
    bool PressBack();

    void OnFrameStart(World&) override;

private:
    struct PointerSlot {
        PointerEventData data;
        Ref<GameObject> mouseTarget;  // collider object that got OnMouseDown
        Ref<GameObject> selected;     // what this press selected
        bool seen = false;
    };
    struct Candidate {
        Ref<Graphic> graphic;
        int sequence = 0;
    };
    std::vector<Candidate> CollectGraphics() const;
    std::vector<RaycastResult> RaycastUI(const std::vector<Candidate>& graphics, Vector2 screen) const;
    RaycastResult RaycastWith(const std::vector<Candidate>& graphics, Vector2 screen) const;
    RaycastResult PickWorld(Vector2 screen) const;
    void ProcessPointer(const PointerState& p);
    void Press(PointerSlot& slot);
    void Release(PointerSlot& slot, bool canceled);
    void Drag(PointerSlot& slot);
    void EnterExit(PointerEventData& data, GameObject* over);
    void ReleaseVanished();
    void SelectFromPress(PointerSlot& slot, GameObject* hit);
    void ClearSelection(PointerSlot& slot);

    World& world_;
    WorldPicker picker_;
    std::map<int, PointerSlot> pointers_;  // by pointer id: a deterministic order for cleanup
    std::vector<Candidate> frameGraphics_;
    Ref<GameObject> selected_;
    std::vector<Ref<BackKey>> backKeys_;  // in the order shown, the last on top
};

}  // namespace kp
