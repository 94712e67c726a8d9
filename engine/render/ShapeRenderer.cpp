/*
 * Turns a component's shape, size and colour into one box or circle draw item per Draw call. Draw
 * first needs a projection, then a visible object layer, then a successful placement, and only
 * after these does it emit, so a skipped shape leaves no half-filled item in the context.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/WorldLayer.h"

namespace kp {

const ClassInfo& ShapeRenderer::StaticClass() {
    static const ClassInfo info("ShapeRenderer", {KP_OP(ShapeRenderer, SetSortingOrder)});
    return info;
}

Bounds ShapeRenderer::bounds() const {
    const Transform* t = transform();
    // A shape without a transform gets a default box, so callers need no null check.
    return t ? ScreenProjection::WorldBounds(*t, size) : Bounds{};
}

void ShapeRenderer::Draw(DrawContext& context) {
    std::optional<ScreenProjection> local;
    const ScreenProjection* projection = ScreenProjection::For(context, local);
    if (!projection || !WorldLayer::Visible(context.camera, *gameObject())) return;
    ScreenProjection::Placement placed;
    if (!projection->Place(*transform(), size, placed)) return;
    DrawItem& item = context.Emit(shape == Shape::Box ? DrawKind::Box : DrawKind::Circle);
    item.rect = placed.rect;
    item.rotation = placed.rotation;
    item.color = color;
    item.layer = WorldLayer::Value(sortingLayerID, reportedLayer_, *gameObject());
    item.order = sortingOrder;
}

}  // namespace kp
