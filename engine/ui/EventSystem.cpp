/*
 * Turns the frame's pointer states and the Escape key into calls on behaviours. OnFrameStart
 * gathers the active graphics once, then takes each pointer through raycast, press, hover, drag
 * and release; a UI hit wins over a world collider. What a press found is kept in a slot per
 * pointer id, so later frames can send drag and release to the same objects. Handlers may destroy
 * or disable one another, so lists of them are held as Ref and checked again before a call. The
 * back key comes last in the frame.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiKind.h"

namespace kp {
namespace {

// Collects before anything is called, so a handler that changes the object's components cannot
// upset the loop over them.
template <class I>
std::vector<Ref<Behaviour>> LiveHandlers(GameObject& g) {
    std::vector<Ref<Behaviour>> out;
    for (const auto& c : g.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled() && dynamic_cast<I*>(b))
            out.emplace_back(b);
    return out;
}

// The first object from `g` up through its parents with a live handler of I.
template <class I>
GameObject* HandlerOf(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (!LiveHandlers<I>(*t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Calls every live handler of I on `g` (not its parents); true when there was one.
template <class I>
bool Execute(GameObject* g, PointerEventData& data, void (I::*fn)(PointerEventData&), const char* what) {
    if (!g) return false;
    const std::vector<Ref<Behaviour>> handlers = LiveHandlers<I>(*g);
    for (const Ref<Behaviour>& r : handlers) {
        Behaviour* b = r.get();
        // An earlier handler in this list may have destroyed or disabled this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        g->world().Guarded(b, what, [&] { (dynamic_cast<I*>(b)->*fn)(data); });
    }
    return !handlers.empty();
}

// Only the nearest object with a live handler hears the event. It is returned so that Press can
// remember who owns the press.
template <class I>
GameObject* ExecuteHierarchy(GameObject* g, PointerEventData& data, void (I::*fn)(PointerEventData&),
                             const char* what) {
    GameObject* h = HandlerOf<I>(g);
    Execute(h, data, fn, what);
    return h;
}

// The mouse calls are plain Behaviour methods, so no interface is looked for and every live
// behaviour on the object gets them, but no parent does.
void SendMouse(GameObject* g, void (Behaviour::*fn)(), const char* what) {
    if (!g) return;
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
    for (const Ref<Behaviour>& r : targets)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) g->world().Guarded(b, what, [&] { (b->*fn)(); });
}

// Runs from the object itself up to its root; EnterExit relies on that order.
std::vector<GameObject*> ChainOf(GameObject* g) {
    std::vector<GameObject*> chain;
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    return chain;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    // Input must run first in the frame: modules run in creation order.
    world.Get<InputModule>();
    picker_ = [](Vector2 point, int mask) -> GameObject* {
        Collider2D* c = Physics2D::OverlapPoint(point, mask);
        return c ? c->gameObject() : nullptr;
    };
}

EventSystem* EventSystem::current() {
    World* w = World::Current();
    return w ? &w->Get<EventSystem>() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    GameObject* g = selected_.get();
    // The selection is hidden, not dropped, while its object is inactive: it shows again if the
    // object comes back before something else changes it.
    return g && g->activeInHierarchy() ? g : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) { selected_ = object; }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointerData(pointerId);
    // A hit on a world collider does not count, so game code can ask whether the UI is in the way.
    return d && d->pointerCurrentRaycast.gameObject && !d->pointerCurrentRaycast.fromCollider;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, slot] : pointers_)
        if (IsPointerOverGameObject(id)) return true;
    return false;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<EventSystem::Candidate> EventSystem::CollectGraphics() const {
    std::vector<Candidate> out;
    int sequence = 0;
    world_.Walk([&](GameObject& g) {
        // Inactive objects are counted too; the number only has to grow along the walk, so that
        // later objects rank above earlier ones in the same layer.
        ++sequence;
        if (!g.activeInHierarchy()) return;
        for (const auto& c : g.components())
            if ((UiKind::Of(*c) & UiKind::kGraphic) && !c->IsDestroyRequested())
                out.push_back({static_cast<Graphic*>(c.get()), sequence});
    });
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastUI(const std::vector<Candidate>& graphics, Vector2 screen) const {
    std::vector<RaycastResult> hits;
    for (const Candidate& c : graphics) {
        Graphic* g = c.graphic.get();
        // The list was gathered at the start of the frame, and a handler run since then may have
        // destroyed the graphic.
        if (!g || !g->TakesPointerAt(screen)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.worldPosition = g->canvas()->rootCanvas()->ScreenToWorld(screen);
        r.layer = g->DrawLayerOf();
        r.sequence = c.sequence;
        hits.push_back(r);
    }
    // Topmost first: what draws last lies on top.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Layer decides first: layer 2, sequence 5 lies above layer 1, sequence 9. Within one
        // layer sequence 9 lies above 5.
        return a.layer != b.layer ? a.layer > b.layer : a.sequence > b.sequence;
    });
    return hits;
}

RaycastResult EventSystem::PickWorld(Vector2 screen) const {
    if (!picker_) return {};
    const Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 point = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    point.z = 0;
    // What the camera draws, less the layer that opts out of pointer hits.
    GameObject* g = picker_(point.xy(), cam->cullingMask & Physics2D::DefaultRaycastLayers);
    if (!g) return {};
    RaycastResult r;
    r.gameObject = g;
    r.fromCollider = true;
    r.worldPosition = point;
    return r;
}

RaycastResult EventSystem::RaycastWith(const std::vector<Candidate>& graphics, Vector2 screen) const {
    std::vector<RaycastResult> ui = RaycastUI(graphics, screen);
    return ui.empty() ? PickWorld(screen) : ui.front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    return RaycastUI(CollectGraphics(), screen);
}

RaycastResult EventSystem::Raycast(Vector2 screen) const { return RaycastWith(CollectGraphics(), screen); }

void EventSystem::OnFrameStart(World&) {
    if (!enabled) return;
    const InputModule* input = world_.Find<InputModule>();
    if (!input) return;
    frameGraphics_ = CollectGraphics();
    // Whatever is still unseen after the loop has gone from the input, and ReleaseVanished ends
    // it.
    for (auto& [id, slot] : pointers_) slot.seen = false;
    // A copy: handlers may feed input (the runner does) while we walk.
    const std::vector<PointerState> pointers = input->pointers();
    for (const PointerState& p : pointers) ProcessPointer(p);
    ReleaseVanished();
    frameGraphics_.clear();
    if (input->GetKeyDown(KeyCode::Escape)) PressBack();
}

void EventSystem::AddBackKey(BackKey& key) {
    // Taking the key out first keeps it in the list once and moves it to the end: with A and B
    // listed, enabling A again gives B, A, and A answers next.
    RemoveBackKey(key);
    backKeys_.emplace_back(&key);
}

void EventSystem::RemoveBackKey(const BackKey& key) {
    // Entries whose key has been destroyed are swept out on the way.
    std::erase_if(backKeys_, [&key](const Ref<BackKey>& r) { return !r || r.get() == &key; });
}

BackKey* EventSystem::backKeyOnTop() const {
    for (auto it = backKeys_.rbegin(); it != backKeys_.rend(); ++it)
        if (BackKey* key = it->get(); key && key->isActiveAndEnabled()) return key;
    return nullptr;
}

bool EventSystem::PressBack() {
    BackKey* key = backKeyOnTop();
    if (!key) return false;
    world_.Guarded(key, "OnBack", [key] { key->OnBack(); });
    // True says that a key was there to ask, not that it did anything.
    return true;
}

void EventSystem::ProcessPointer(const PointerState& p) {
    PointerSlot& slot = pointers_[p.id];
    slot.seen = true;
    PointerEventData& data = slot.data;
    data.pointerId = p.id;
    // Has to come before the position is overwritten. A new slot has no earlier position to
    // subtract, so a pointer that is not pressed takes the input's own delta instead, and Press
    // zeroes it for a new touch.
    data.delta = p.position - data.position;
    if (!data.pressed && !p.down) data.delta = p.delta;
    data.position = p.position;
    data.pointerCurrentRaycast = RaycastWith(frameGraphics_, p.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    const bool isMouse = p.id == PointerState::kMouseId;

    // Down, held and up are tested in that order and not as alternatives, so a tap that begins and
    // ends within one frame still gets its press and its release.
    if (p.down) {
        if (data.pressed) Release(slot, true);  // a press whose release we never saw
        Press(slot);
    }
    // The mouse hovers; a finger is only over something while it touches.
    if (isMouse || p.held) EnterExit(data, over);
    if (p.held && data.pressed) {
        Drag(slot);
        SendMouse(slot.mouseTarget.get(), &Behaviour::OnMouseDrag, "OnMouseDrag");
    }
    if (p.up && data.pressed) {
        Release(slot, p.canceled);
        // A lifted finger is over nothing, while the mouse goes on hovering where it was released.
        if (!isMouse) EnterExit(data, nullptr);
    } else if (p.up && !isMouse) {
        EnterExit(data, nullptr);
    }
}

void EventSystem::Press(PointerSlot& slot) {
    PointerEventData& data = slot.data;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    data.delta = {};
    data.pressPosition = data.position;
    data.clickCount = 1;
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    // Enter is sent before down, so a handler knows the pointer is over it by the time it is
    // pressed.
    EnterExit(data, over);
    SelectFromPress(slot, over);
    GameObject* press = ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // Without a down handler the click handler owns the press. If a child inside a button handles
    // down, the child owns it, and Release finds a different click handler and sends no click.
    if (!press) press = HandlerOf<IPointerClickHandler>(over);
    data.pointerPress = press;
    data.rawPointerPress = over;
    // Only remembered here; nothing is told of a drag until the pointer has moved far enough.
    data.pointerDrag = HandlerOf<IDragHandler>(over);
    if (data.pointerCurrentRaycast.fromCollider && over) {
        slot.mouseTarget = over;
        SendMouse(over, &Behaviour::OnMouseDown, "OnMouseDown");
    }
}

void EventSystem::Drag(PointerSlot& slot) {
    PointerEventData& data = slot.data;
    GameObject* dragged = data.pointerDrag.get();
    if (!dragged) return;
    const Vector2 moved = data.position - data.pressPosition;
    // Squares are compared to spare a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag. Once started it goes on, even back at the press position.
    if (!data.dragging && moved.SqrMagnitude() >= dragThreshold * dragThreshold) {
        Execute(dragged, data, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        data.dragging = true;
    }
    if (!data.dragging || data.delta.SqrMagnitude() <= 0.f) return;
    // A drag takes the press over from anything else that had it: no click follows.
    if (data.pointerPress.get() != dragged) {
        // The old owner gets its up now, and clearing pointerPress keeps Release from sending a
        // second one. When the dragged object owns the press itself, this is skipped and a click
        // can still follow.
        Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again from the Ref, because the handlers above may have destroyed the object.
    if (GameObject* d = data.pointerDrag.get()) Execute(d, data, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(PointerSlot& slot, bool canceled) {
    PointerEventData& data = slot.data;
    data.pressed = false;
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    GameObject* press = data.pointerPress.get();
    Execute(press, data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(over);
    // The click handler under the pointer now must be the one that owned the press, so letting go
    // elsewhere does not click. A canceled release sends neither click nor drop, yet up and end of
    // drag still go out so that handlers can finish.
    if (!canceled && press && press == clickHandler && data.eligibleForClick) {
        Execute(press, data, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    } else if (!canceled && data.dragging && data.pointerDrag) {
        ExecuteHierarchy(over, data, &IDropHandler::OnDrop, "OnDrop");
    }
    // Comes after the drop, so the receiver acts while the drag is still in progress.
    if (data.dragging) Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    GameObject* mouseTarget = slot.mouseTarget.get();
    // Emptied before the call, so the slot no longer holds the target while OnMouseUp runs.
    slot.mouseTarget = nullptr;
    SendMouse(mouseTarget, &Behaviour::OnMouseUp, "OnMouseUp");
    // A selection lasts as long as the press that made it, unless another pointer still holds one.
    ClearSelection(slot);
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* over) {
    GameObject* old = data.pointerEnter.get();
    if (old == over) return;
    const std::vector<GameObject*> oldChain = ChainOf(old), newChain = ChainOf(over);
    auto inNew = [&](GameObject* g) { return std::find(newChain.begin(), newChain.end(), g) != newChain.end(); };
    data.pointerEnter = over;
    // Objects still refer to live ones: exits first run no code that could destroy the rest.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* g : oldChain) {
        // Chains that meet share everything above that point, so the first common object ends the
        // list. Going from an icon to a label on the same button, the icon exits, the label enters
        // and the button hears nothing.
        if (inNew(g)) break;
        exits.emplace_back(g);
    }
    for (GameObject* g : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) break;
        enters.emplace_back(g);
    }
    for (const Ref<GameObject>& g : exits) Execute(g.get(), data, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    // Reversed, so parents are entered before their children, while exits run from the child
    // upwards.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        Execute(it->get(), data, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}

void EventSystem::SelectFromPress(PointerSlot& slot, GameObject* hit) {
    Selectable* s = nullptr;
    for (Transform* t = hit ? hit->transform() : nullptr; t && !s; t = t->parent())
        s = t->gameObject()->GetComponent<Selectable>();
    // The nearest selectable alone decides: if it is off, the press clears the selection and does
    // not try one further up.
    if (s && s->isActiveAndEnabled() && s->IsInteractable()) {
        slot.selected = s->gameObject();
        selected_ = s->gameObject();
        return;
    }
    slot.selected = nullptr;
    ClearSelection(slot);
}

void EventSystem::ClearSelection(PointerSlot& slot) {
    slot.selected = nullptr;
    // Another finger may still hold a selectable: it stays selected.
    for (auto& [id, other] : pointers_)
        if (&other != &slot && other.data.pressed && other.selected) {
            selected_ = other.selected;
            return;
        }
    selected_ = nullptr;
}

void EventSystem::ReleaseVanished() {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Ended as canceled, since no release was reported: handlers get their up but no click.
        if (it->second.data.pressed) Release(it->second, true);
        EnterExit(it->second.data, nullptr);
        // erase gives the next entry, so the loop must not advance by itself here.
        it = pointers_.erase(it);
    }
}

}  // namespace kp
