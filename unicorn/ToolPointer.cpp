/*
 * Turns the pointer's screen position into a world point and tests it against an object's
 * colliders, reading the input afresh on each call.
 */
#include "unicorn/ToolPointer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"

namespace kp {

bool ToolPointer::World(Vector3& out) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(Input::mousePosition());
    out.z = 0.f;
    return true;
}

bool ToolPointer::Grabs(const GameObject& g) {
    Vector3 p;
    // The button is tested first, so World runs only in the frame of a press; without a camera
    // nothing is grabbed.
    if (!Input::GetMouseButtonDown(0) || !World(p)) return false;
    for (const Collider2D* c : g.GetComponents<Collider2D>())
        if (c->OverlapPoint(p.xy())) return true;
    return false;
}

bool ToolPointer::LetsGo() { return !Input::GetMouseButton(0); }

void ToolPointer::PlaceAt(GameObject& g, Vector3 to) {
    const Vector3 p = g.transform()->position();
    g.transform()->SetPosition({to.x, to.y, p.z});
}

}  // namespace kp
