// ui: lines up the children of an element side by side, centred on it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

// Places the first k children (by sibling order) in a centred row, each at its own width plus
// `spacing`; k is the number of active children of `countFrom`, or of this element when it is
// unset. Meant for rows that show their first k children: a row of letter buttons that hide as
// they are used can count the letters of another row and keep every button in its place.
// Children past k are left where they are. Runs every LateUpdate; Refresh() runs it now.
class RowLayout : public Behaviour {
    KP_CLASS(RowLayout)
public:
    float spacing = 0.f;
    Ref<GameObject> countFrom;

    void Refresh();
    void LateUpdate() override;
};

}  // namespace kp
