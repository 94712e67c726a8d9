/*
 * Puts a shared pixel picture into the draw list, or has the item dropped when there is no texture
 * or either side is zero.
 */
#include "engine/ui/RawImage.h"

namespace kp {

const ClassInfo& RawImage::StaticClass() {
    static const ClassInfo info("RawImage");
    return info;
}

bool RawImage::Fill(DrawItem& item, const Placement&) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return false;
    item.kind = DrawKind::Pixels;
    item.pixels = texture;
    return true;
}

}  // namespace kp
