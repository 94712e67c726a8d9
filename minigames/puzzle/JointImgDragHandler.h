// puzzle: a piece of a puzzle picture, dragged by one finger at a time onto its slot; a drop
// nobody took sends it straight back to where the drag began.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class Canvas;

class JointImgDragHandler : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    KP_CLASS(JointImgDragHandler)
public:
    // The piece being dragged now; empty when none.
    static RunStatic<Ref<GameObject>> itemBegineDrag;

    Vector3 pos;  // where Jump() lands
    Vector3 startPosition;
    Ref<GameObject> startParant;
    Ref<Canvas> canvas;

    // Hops the piece to `pos` in one second.
    void Jump();

    void Awake() override;
    void OnDisable() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    bool Holds(const PointerEventData& eventData) const { return dragging_ && eventData.pointerId == pointerId_; }
    bool IsPlaced() const;
    // Ends this piece's drag; a piece that did not move to a slot goes back to its start.
    void EndDrag(bool withSound);
    void SetBlocksRaycasts(bool on);

    bool dragging_ = false;
    int pointerId_ = 0;
};

}  // namespace kp
