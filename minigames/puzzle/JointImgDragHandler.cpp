#include "minigames/puzzle/JointImgDragHandler.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/puzzle/JointImgGL.h"
#include "minigames/puzzle/JointImgSlot.h"
#include "shell/Audio_Controller.h"

namespace kp {

RunStatic<Ref<GameObject>> JointImgDragHandler::itemBegineDrag;

const ClassInfo& JointImgDragHandler::StaticClass() {
    static const ClassInfo info("JointImgDragHandler", {KP_OP(JointImgDragHandler, Jump)});
    return info;
}

void JointImgDragHandler::Awake() {
    if (JointImgGL* game = JointImgGL::Instance.get().get()) canvas = game->canvas;
}

void JointImgDragHandler::Jump() { Tween::Jump(gameObject(), pos, 1.f, 1, 1.f); }

bool JointImgDragHandler::IsPlaced() const {
    Transform* parent = transform()->parent();
    return parent && parent->gameObject()->GetComponent<JointImgSlot>();
}

void JointImgDragHandler::SetBlocksRaycasts(bool on) {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = on;
}

void JointImgDragHandler::OnBeginDrag(PointerEventData& eventData) {
    if (dragging_) return;
    // One piece at a time: a second finger's drag leaves its piece where it lies.
    if (GameObject* other = itemBegineDrag.get().get(); other && other != gameObject()) return;
    if (IsPlaced()) return;
    dragging_ = true;
    pointerId_ = eventData.pointerId;
    itemBegineDrag = Ref<GameObject>(gameObject());
    startPosition = transform()->position();
    Transform* parent = transform()->parent();
    startParant = parent ? parent->gameObject() : nullptr;
    // The held piece draws over its neighbours.
    transform()->SetAsLastSibling();
    SetBlocksRaycasts(false);
}

void JointImgDragHandler::OnDrag(PointerEventData& eventData) {
    if (!Holds(eventData)) return;
    Canvas* c = canvas.get();
    if (!c) {
        Debug::Log("JointImgDragHandler: " + gameObject()->name + " has no canvas to follow the pointer on");
        return;
    }
    // In overlay mode a UI position is a screen position: the piece lands under the pointer.
    c->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    transform()->SetPosition({eventData.position.x, eventData.position.y, 0});
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
}

void JointImgDragHandler::OnEndDrag(PointerEventData& eventData) {
    if (Holds(eventData)) EndDrag(true);
}

void JointImgDragHandler::OnDisable() {
    // Hidden mid-drag (the child left the puzzle): the event system will not end this drag.
    if (dragging_) EndDrag(false);
}

void JointImgDragHandler::EndDrag(bool withSound) {
    dragging_ = false;
    if (itemBegineDrag.get().get() == gameObject()) itemBegineDrag = Ref<GameObject>();
    Transform* parent = transform()->parent();
    if ((parent ? parent->gameObject() : nullptr) != startParant.get()) return;
    if (withSound) {
        if (Audio_Controller* sounds = Audio_Controller::Instance.get().get()) sounds->PlayOneShot("fail");
    }
    transform()->SetPosition(startPosition);
    SetBlocksRaycasts(true);
}

}  // namespace kp
