#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldLayer.h"

namespace kp {

const ClassInfo& SpriteRenderer::StaticClass() {
    static const ClassInfo info("SpriteRenderer", {
                                                      Op("SetSprite", &SpriteRenderer::SetSprite),
                                                      Op("SetFlipX", &SpriteRenderer::SetFlipX),
                                                      Op("SetFlipY", &SpriteRenderer::SetFlipY),
                                                      Op("SetSortingOrder", &SpriteRenderer::SetSortingOrder),
                                                      Op("SetSortingLayerName", &SpriteRenderer::SetSortingLayerName),
                                                  });
    return info;
}

std::string SpriteRenderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayerID = SortingLayer::NameToID(name);
    if (SortingLayer::IDToName(sortingLayerID) != name) Debug::Log("unknown sorting layer " + name + "; using Default");
}

Vector2 SpriteRenderer::drawSize() const {
    if (size.x != 0.f || size.y != 0.f) return size;
    return sprite.empty() ? Vector2{} : SpriteLibrary::Current().NativeSize(sprite);
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    const Vector3 scale = t->lossyScale();
    const Vector2 s = drawSize();
    const float hw = std::fabs(s.x * scale.x) * 0.5f, hh = std::fabs(s.y * scale.y) * 0.5f;
    const float rad = t->rotation().EulerAngles().z * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    return {t->position(), {hw * c + hh * sn, hw * sn + hh * c, 0.f}};
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (sprite.empty() || !context.camera) return;
    if (!WorldLayer::Visible(*context.camera, *gameObject())) return;
    const Vector2 units = drawSize();
    if (units.x == 0.f && units.y == 0.f) return;
    ScreenProjection::Placement placed;
    if (!ScreenProjection(*context.camera).Place(*transform(), units, placed)) return;

    DrawItem& item = context.Emit(DrawKind::Sprite);
    item.sprite.assign(sprite);
    item.rect = placed.rect;
    item.rotation = placed.rotation;
    item.color = color;
    item.flipX = flipX != placed.flipX;
    item.flipY = flipY != placed.flipY;
    item.layer = WorldLayer::Value(sortingLayerID, reportedLayer_, *gameObject());
    item.order = sortingOrder;
}

}  // namespace kp
