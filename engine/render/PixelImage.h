// render: a picture the game paints into on the CPU (a drawing canvas, a tracing guide); the
// backend uploads it again, only its changed rows, whenever its version moves.
#pragma once
#include <cstdint>
#include <vector>

namespace kp {

// A rectangle of pixels, half-open: [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    // The smallest rectangle holding both (an empty one holds nothing).
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Pixels as 0xAARRGGBB words, straight (not premultiplied) alpha, rows top to bottom.
class PixelImage {
public:
    // Sides are clamped to 0..kMaxSide: a picture never takes more memory than that.
    static constexpr int kMaxSide = 4096;

    PixelImage(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // The pixel at (x, y); 0 outside.
    std::uint32_t At(int x, int y) const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Sets every pixel and marks the whole picture changed.
    void Fill(std::uint32_t argb);
    // Takes `other`'s pixels when it has the same size (false otherwise).
    bool CopyFrom(const PixelImage& other);
    // Marks a rectangle as changed (clipped to the picture) after writing into it.
    void MarkChanged(PixelRect r);
    void MarkAllChanged() { MarkChanged(bounds()); }

    // Moves on every change; a drawer re-uploads when it differs from what it holds.
    std::uint64_t version() const { return version_; }
    // Unique per picture in a process, for a drawer's cache.
    std::uint64_t id() const { return id_; }
    // The rows changed since the last call (the drawer's), then none.
    PixelRect TakeChanged() const;

    // Every pixel is opaque: the drawer may copy instead of blending.
    bool opaque = false;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    mutable PixelRect changed_;
};

// 0xAARRGGBB from 8-bit channels, and back.
constexpr std::uint32_t Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
constexpr std::uint8_t AlphaOf(std::uint32_t p) { return std::uint8_t(p >> 24); }
constexpr std::uint8_t RedOf(std::uint32_t p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t GreenOf(std::uint32_t p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t BlueOf(std::uint32_t p) { return std::uint8_t(p); }

}  // namespace kp
