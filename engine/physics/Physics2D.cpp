/*
 * Forwards ray and point queries to the physics module of the current world, and answers with an
 * empty result when there is no world or no module. The single-result forms ask the module for the
 * first hit only and take the front of its list, so its ordering decides which shape wins.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"

namespace kp {
namespace {
// No world or no shapes yet: nothing to hit.
PhysicsModule* CurrentModule() {
    World* w = World::Current();
    return w ? w->Find<PhysicsModule>() : nullptr;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsModule* m = CurrentModule();
    if (!m) return {};
    std::vector<RaycastHit2D> hits = m->RaycastAll(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsModule* m = CurrentModule();
    return m ? m->RaycastAll(origin, direction, distance, layerMask, false) : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsModule* m = CurrentModule();
    if (!m) return nullptr;
    // The module sorts by serial before it cuts the list to one, so the front is the lowest serial
    // holding the point.
    std::vector<Collider2D*> found = m->OverlapPointAll(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsModule* m = CurrentModule();
    return m ? m->OverlapPointAll(point, layerMask, false) : std::vector<Collider2D*>{};
}

}  // namespace kp
