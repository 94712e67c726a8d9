// physics: 2D bodies, shapes, contacts and queries over Box2D, stepped with the fixed step.
// Scene-facing settings and queries of the current world's physics.
//
// What content should know: a contact needs a dynamic body on one side (a kinematic body meets
// static and kinematic shapes only with useFullKinematicContacts); Box2D moves a body at most
// 2 units a step, so speeds top out at 100 units a second; bodies never sleep.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RunStatic.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace kp {

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World units per second squared; read before every step.
    inline static RunStatic<Vector2> gravity{Vector2{0.f, -9.81f}};
    // Whether queries report trigger shapes.
    inline static RunStatic<bool> queriesHitTriggers{true};

    // The nearest shape on the ray within `distance`. A shape holding the origin is hit at
    // distance 0. A zero direction or zero distance reports the shapes at the origin point.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers);
    // Every shape on the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers);
    // The first shape (in creation order) holding the point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
};

}  // namespace kp
