/*
 * Draws a sprite or a plain box, optionally fitted to the picture's shape, and can size the
 * element to its picture. Both uses of the pixel size go through SpriteSize, which asks the
 * installed lookup if there is one and otherwise the current SpriteLibrary, and turns unusable
 * sizes into no answer.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace kp {
namespace {
SpriteSizeLookup& Lookup() {
    static SpriteSizeLookup lookup;
    return lookup;
}

bool Usable(const std::optional<Vector2>& size) {
    return size && std::isfinite(size->x) && std::isfinite(size->y) && size->x > 0.f && size->y > 0.f;
}

// The largest rectangle of the picture's shape centred inside `r`.
Rect FitAspect(Rect r, Vector2 size) {
    // A 200 by 100 picture in a 100 by 100 rectangle has aspect 2; 100 / 2 fits the height, so it
    // becomes 100 by 50, moved in by 25 in y.
    const float aspect = size.x / size.y;
    float w = r.width, h = r.height;
    if (w / aspect <= h)
        h = w / aspect;
    else
        w = h * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}
}  // namespace

const ClassInfo& Image::StaticClass() {
    static const ClassInfo info("Image", {KP_OP(Image, SetNativeSize)});
    return info;
}

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) { Lookup() = std::move(lookup); }

std::optional<Vector2> Image::SpriteSize(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::optional<Vector2> size;
    if (Lookup())
        size = Lookup()(name);
    else if (SpriteLibrary::Current().Has(name))
        size = SpriteLibrary::Current().PixelSize(name);
    return Usable(size) ? size : std::nullopt;
}

void Image::SetNativeSize() {
    const std::optional<Vector2> size = SpriteSize(sprite);
    RectTransform* rt = rectTransform();
    if (!size || !rt) {
        Debug::Log("Image: no native size for sprite \"" + sprite + "\" on " + gameObject()->Path());
        return;
    }
    // Joining the anchors removes the parent's share of the size, so sizeDelta alone is the size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(*size);
}

bool Image::Fill(DrawItem& item, const Placement&) {
    item.kind = sprite.empty() ? DrawKind::Box : DrawKind::Sprite;
    item.sprite = sprite;
    // A NaN or infinite amount shows the whole picture.
    item.fillAmount = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 1.f;
    if (preserveAspect && !sprite.empty())
        if (const std::optional<Vector2> size = SpriteSize(sprite)) item.rect = FitAspect(item.rect, *size);
    return true;
}

}  // namespace kp
