/*
 * Does the rectangle arithmetic and change tracking for a picture painted on the CPU. Fill and
 * CopyFrom end in MarkChanged, which grows one pending rectangle and moves the version.
 * TakeChanged hands that rectangle over and empties it, leaving the version alone.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <atomic>

namespace kp {
namespace {
std::atomic<std::uint64_t> nextId{1};
int Side(int v) { return std::clamp(v, 0, PixelImage::kMaxSide); }
}  // namespace

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Disjoint inputs give inverted corners; returning the zero rectangle gives all empty results
    // one form.
    return r.Empty() ? PixelRect{} : r;
}

PixelImage::PixelImage(int width, int height, std::uint32_t fill)
    : width_(Side(width)),
      height_(Side(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      id_(nextId++) {
    changed_ = bounds();
}

std::uint32_t PixelImage::At(int x, int y) const { return Contains(x, y) ? row(y)[x] : 0u; }

void PixelImage::Fill(std::uint32_t argb) {
    std::fill(pixels_.begin(), pixels_.end(), argb);
    MarkAllChanged();
}

bool PixelImage::CopyFrom(const PixelImage& other) {
    if (other.width_ != width_ || other.height_ != height_) return false;
    pixels_ = other.pixels_;
    MarkAllChanged();
    return true;
}

void PixelImage::MarkChanged(PixelRect r) {
    r = r.Intersect(bounds());
    if (r.Empty()) return;
    // One box covers all pending changes: x ranges [0, 2) and [8, 10) merge to [0, 10), untouched
    // columns included.
    changed_ = changed_.Union(r);
    ++version_;
}

PixelRect PixelImage::TakeChanged() const {
    const PixelRect r = changed_;
    changed_ = {};
    return r;
}

}  // namespace kp
