#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/WorldLayer.h"

namespace kp {

const ClassInfo& ShapeRenderer::StaticClass() {
    static const ClassInfo info("ShapeRenderer", {Op("SetSortingOrder", &ShapeRenderer::SetSortingOrder)});
    return info;
}

Bounds ShapeRenderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    const Vector3 scale = t->lossyScale();
    const float hw = std::fabs(size.x * scale.x) * 0.5f, hh = std::fabs(size.y * scale.y) * 0.5f;
    const float rad = t->rotation().EulerAngles().z * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    return {t->position(), {hw * c + hh * s, hw * s + hh * c, 0.f}};
}

void ShapeRenderer::Draw(DrawContext& context) {
    if (!context.camera || !WorldLayer::Visible(*context.camera, *gameObject())) return;
    ScreenProjection::Placement placed;
    if (!ScreenProjection(*context.camera).Place(*transform(), size, placed)) return;
    DrawItem& item = context.Emit(shape == Shape::Box ? DrawKind::Box : DrawKind::Circle);
    item.rect = placed.rect;
    item.rotation = placed.rotation;
    item.color = color;
    item.layer = WorldLayer::Value(sortingLayerID, reportedLayer_, *gameObject());
    item.order = sortingOrder;
}

}  // namespace kp
