/*
 * Draws an atlas picture through the camera as one item, or as two when a texture offset makes it
 * wrap. Draw leaves early, with nothing emitted, when the picture name, projection, visibility,
 * size or placement is lacking; otherwise it fills its items from one shared placement. Both Draw
 * and bounds take their size from drawSize.
 */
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
                                                      KP_OP(SpriteRenderer, SetSprite),
                                                      KP_OP(SpriteRenderer, SetFlipX),
                                                      KP_OP(SpriteRenderer, SetFlipY),
                                                      KP_OP(SpriteRenderer, SetSortingOrder),
                                                      KP_OP(SpriteRenderer, SetSortingLayerName),
                                                  });
    return info;
}

std::string SpriteRenderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayerID = SortingLayer::NameToID(name);
    // NameToID gives 0 for an unknown name as well as for "Default", so the id is turned back into
    // a name to tell the two apart.
    if (SortingLayer::IDToName(sortingLayerID) != name) Debug::Log("unknown sorting layer " + name + "; using Default");
}

Vector2 SpriteRenderer::drawSize() const {
    // One non-zero component is enough to override the native size: {2, 0} is returned as it
    // stands.
    if (size.x != 0.f || size.y != 0.f) return size;
    return sprite.empty() ? Vector2{} : SpriteLibrary::Current().NativeSize(sprite);
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    return t ? ScreenProjection::WorldBounds(*t, drawSize()) : Bounds{};
}

void SpriteRenderer::Draw(DrawContext& context) {
    std::optional<ScreenProjection> local;
    const ScreenProjection* projection = ScreenProjection::For(context, local);
    if (sprite.empty() || !projection) return;
    if (!WorldLayer::Visible(context.camera, *gameObject())) return;
    const Vector2 units = drawSize();
    if (units.x == 0.f && units.y == 0.f) return;
    ScreenProjection::Placement placed;
    if (!projection->Place(*transform(), units, placed)) return;

    const int layer = WorldLayer::Value(sortingLayerID, reportedLayer_, *gameObject());
    auto emit = [&](float shift, float from, float fill) {
        DrawItem& item = context.Emit(DrawKind::Sprite);
        item.sprite.assign(sprite);
        item.rect = placed.rect;
        if (shift != 0.f) {
            const float turn = placed.rotation * Mathf::Deg2Rad;
            // The shift follows the picture's turned x axis: at 90 degrees a shift of 10 goes into
            // y and practically none into x.
            item.rect.x += shift * std::cos(turn);
            item.rect.y += shift * std::sin(turn);
        }
        item.rotation = placed.rotation;
        item.color = color;
        // Two flips cancel: flipX on a placement that is itself flipped draws the picture
        // unflipped.
        item.flipX = flipX != placed.flipX;
        item.flipY = flipY != placed.flipY;
        item.fillFrom = from;
        item.fillAmount = fill;
        item.layer = layer;
        item.order = sortingOrder;
    };
    // A NaN or infinite offset counts as none, since it would otherwise spread into the item
    // positions.
    const float wrap = std::isfinite(textureOffsetX) ? Mathf::Repeat(textureOffsetX, 1.f) : 0.f;
    if (wrap <= 0.f || wrap >= 1.f) {
        emit(0.f, 0.f, 1.f);
        return;
    }
    // Two pieces: the picture from `wrap` on at the left edge, then its beginning.
    const float width = placed.rect.width;
    // With wrap 0.25 and width 200, the first item moves by -50 with fill values 0.25 and 1, the
    // second by 150 with 0 and 0.25. Together they cover 0 to 150 and 150 to 200 of the original
    // rect.
    emit(-wrap * width, wrap, 1.f);
    emit((1.f - wrap) * width, 0.f, wrap);
}

}  // namespace kp
