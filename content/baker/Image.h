// baker: an RGBA picture in premultiplied floats, with the few operations baking needs.
#pragma once
#include <cstdint>
#include <vector>

namespace kp::bake {

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied by a
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel& At(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    const Pixel& At(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }

    // Source-over of one premultiplied pixel; ignores points outside.
    void Blend(int x, int y, const Pixel& src);
    // Source-over of a whole picture with its top-left corner at (x, y).
    void DrawOver(const Image& src, int x, int y);
    // A copy scaled with a tent (linear) filter that widens when shrinking, so small
    // versions average their source instead of skipping pixels.
    Image Resized(int width, int height) const;
    Image Cropped(const Rect& rect) const;
    // The smallest rectangle holding every pixel more opaque than the threshold; empty if none.
    Rect OpaqueBounds(float threshold = 0.02f) const;
    // Rotates hue (degrees) and scales saturation, keeping alpha.
    void AdjustColour(float hueDegrees, float saturation);
    void FlipHorizontal();
    // Paints every pixel in one straight colour, keeping its coverage (times the colour's alpha).
    void FillShape(float r, float g, float b, float a);
    // A ring `width` pixels wide around the opaque shape (clear where the shape is), in one
    // straight colour, on a picture `width` larger on every side; soft at its outer edge.
    Image Outline(float width, float r, float g, float b, float a) const;
    // True when some pixel is more opaque than the threshold.
    bool HasOpaque(float threshold = 0.02f) const;

    // Straight (not premultiplied) 8-bit RGBA rows in and out.
    static Image FromRgba8(const std::uint8_t* rgba, int width, int height, int pitch);
    void ToRgba8(std::uint8_t* rgba, int pitch) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace kp::bake
