/*
 * Implements the picture operations on one row-by-row array of premultiplied float pixels. Bytes
 * come in through FromRgba8, which multiplies by alpha, and leave through ToRgba8, which divides
 * it out again. Everything between relies on no colour channel exceeding its alpha, so pixels can
 * be blended and averaged directly. Some operations change the picture in place, while Resized,
 * Cropped and Outline return a new one.
 */
#include "content/baker/Image.h"

#include <algorithm>
#include <cmath>

namespace kp::bake {
namespace {

// One source pixel's share in an output pixel; the weights for one output pixel add up to 1.
struct Tap {
    int index;
    float weight;
};

// Filter taps for each output position along one axis.
std::vector<std::vector<Tap>> Taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    float scale = float(to) / float(from);
    // When shrinking, the tent is widened to cover all the source pixels that fall into one output
    // pixel; when enlarging it stays one pixel wide on each side.
    float support = scale < 1.0f ? 1.0f / scale : 1.0f;
    for (int o = 0; o < to; ++o) {
        // Maps pixel centres, not corners, which keeps the picture from shifting. Going from 4 to
        // 2 pixels, output 0 has its centre at 0.5 and takes sources -1 to 2 with weights 0.25,
        // 0.75, 0.75 and 0.25.
        float centre = (float(o) + 0.5f) / scale - 0.5f;
        int first = int(std::floor(centre - support));
        int last = int(std::ceil(centre + support));
        float total = 0.0f;
        for (int i = first; i <= last; ++i) {
            float w = 1.0f - std::fabs(float(i) - centre) / support;
            if (w <= 0.0f) continue;
            // Positions beyond the edge repeat the edge pixel. This needs at least one source
            // pixel, which Resized makes sure of.
            int clamped = std::clamp(i, 0, from - 1);
            taps[std::size_t(o)].push_back(Tap{clamped, w});
            total += w;
        }
        // Brings the sum to 1, so that flat areas keep their brightness; in the example above the
        // total is 2.
        for (Tap& t : taps[std::size_t(o)]) t.weight /= total;
    }
    return taps;
}

}  // namespace

// The pixels start out fully transparent. Neither size may be negative.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height)) {}

void Image::Blend(int x, int y, const Pixel& s) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Pixel& d = At(x, y);
    float k = 1.0f - s.a;
    // The source is already multiplied by its alpha, so only the destination is scaled.
    // Half-covering red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
    d = Pixel{s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

void Image::DrawOver(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy)
        for (int sx = 0; sx < src.width_; ++sx) Blend(x + sx, y + sy, src.At(sx, sy));
}

Image Image::Resized(int width, int height) const {
    // An empty source has nothing to sample, so the result is a transparent picture of the size
    // asked for.
    if (width_ == 0 || height_ == 0) return Image(width, height);
    auto horizontal = Taps(width_, width);
    auto vertical = Taps(height_, height);
    // Filters the width first and then the height, which costs far fewer taps than a full square
    // per pixel. This intermediate has the new width and the old height.
    Image wide(width, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel sum;
            for (const Tap& t : horizontal[std::size_t(x)]) {
                const Pixel& p = At(t.index, y);
                sum.r += p.r * t.weight, sum.g += p.g * t.weight, sum.b += p.b * t.weight, sum.a += p.a * t.weight;
            }
            wide.At(x, y) = sum;
        }
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel sum;
            for (const Tap& t : vertical[std::size_t(y)]) {
                const Pixel& p = wide.At(x, t.index);
                sum.r += p.r * t.weight, sum.g += p.g * t.weight, sum.b += p.b * t.weight, sum.a += p.a * t.weight;
            }
            out.At(x, y) = sum;
        }
    return out;
}

Image Image::Cropped(const Rect& r) const {
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            int sx = r.x + x, sy = r.y + y;
            // The rectangle may reach outside the picture; those pixels stay transparent and the
            // result keeps the full size asked for.
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) out.At(x, y) = At(sx, sy);
        }
    return out;
}

Rect Image::OpaqueBounds(float threshold) const {
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y).a > threshold) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // maxX is still -1 when no pixel passed the threshold.
    if (maxX < 0) return Rect{};
    // The maxima are inclusive, hence the + 1: a single pixel gives a 1 x 1 rectangle.
    return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool Image::HasOpaque(float threshold) const {
    return std::any_of(pixels_.begin(), pixels_.end(), [&](const Pixel& p) { return p.a > threshold; });
}

void Image::AdjustColour(float hueDegrees, float saturation) {
    // Rotation about the grey axis in RGB space: cheap and good enough for recolouring emoji.
    float angle = hueDegrees * 3.14159265f / 180.0f;
    float c = std::cos(angle), s = std::sin(angle);
    float third = 1.0f / 3.0f, root = std::sqrt(third);
    // Each row adds up to 1, so greys stay as they are. At 120 degrees the matrix merely moves
    // channels: red goes to green, green to blue and blue to red.
    float m[3][3];
    m[0][0] = c + (1 - c) * third;
    m[0][1] = third * (1 - c) - root * s;
    m[0][2] = third * (1 - c) + root * s;
    m[1][0] = third * (1 - c) + root * s;
    m[1][1] = c + third * (1 - c);
    m[1][2] = third * (1 - c) - root * s;
    m[2][0] = third * (1 - c) - root * s;
    m[2][1] = third * (1 - c) + root * s;
    m[2][2] = c + third * (1 - c);
    for (Pixel& p : pixels_) {
        float r = m[0][0] * p.r + m[0][1] * p.g + m[0][2] * p.b;
        float g = m[1][0] * p.r + m[1][1] * p.g + m[1][2] * p.b;
        float b = m[2][0] * p.r + m[2][1] * p.g + m[2][2] * p.b;
        float grey = 0.299f * r + 0.587f * g + 0.114f * b;
        // Moves each channel away from or towards the grey of equal brightness: 0 leaves only
        // grey, 1 changes nothing.
        r = grey + (r - grey) * saturation;
        g = grey + (g - grey) * saturation;
        b = grey + (b - grey) * saturation;
        // Rotation and saturation can push a channel below zero or above alpha, which a
        // premultiplied pixel must not have.
        p.r = std::clamp(r, 0.0f, p.a), p.g = std::clamp(g, 0.0f, p.a), p.b = std::clamp(b, 0.0f, p.a);
    }
}

void Image::FlipHorizontal() {
    // Stops at the middle, since going further would swap the pixels back; an odd middle column
    // stays put.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_ / 2; ++x) std::swap(At(x, y), At(width_ - 1 - x, y));
}

void Image::FillShape(float r, float g, float b, float a) {
    for (Pixel& p : pixels_) {
        // The old colour is dropped and only the coverage is used; multiplying by k keeps the
        // result premultiplied.
        const float k = p.a * a;
        p = Pixel{r * k, g * k, b * k, k};
    }
}

Image Image::Outline(float width, float r, float g, float b, float a) const {
    // Rounded up so that a fractional width still fits. Source pixel (0, 0) lands at (pad, pad),
    // so a caller placing the ring around the shape must shift it back by pad.
    const int pad = int(std::ceil(width));
    Image out(width_ + 2 * pad, height_ + 2 * pad);
    // Coverage at a point is the most opaque source pixel within `width`, faded over the last pixel.
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            // For a width of 2, offsets up to 1.5 pixels away count fully, one at distance 2
            // counts half, and one at (2, 2) drops out.
            const float w = std::clamp(width + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (w > 0.0f) disc.push_back({dx, dy, w});
        }
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            float cover = 0.0f;
            for (const Offset& o : disc) {
                const int sx = x - pad + o.dx, sy = y - pad + o.dy;
                if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                // The maximum, not a sum, so several opaque neighbours do not add up beyond full
                // coverage.
                cover = std::max(cover, At(sx, sy).a * o.weight);
            }
            // Only the ring: the shape's own pixels stay clear, so a see-through fill over it stays see-through.
            const int ix = x - pad, iy = y - pad;
            // Scaled by what the shape leaves free, so a soft edge pixel of alpha 0.5 still gets
            // half of the ring.
            if (ix >= 0 && iy >= 0 && ix < width_ && iy < height_) cover *= 1.0f - At(ix, iy).a;
            const float k = cover * a;
            out.At(x, y) = Pixel{r * k, g * k, b * k, k};
        }
    return out;
}

Image Image::FromRgba8(const std::uint8_t* rgba, int width, int height, int pitch) {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed 4 * width.
        const std::uint8_t* row = rgba + std::size_t(y) * std::size_t(pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 4 * x;
            float a = float(p[3]) / 255.0f;
            out.At(x, y) = Pixel{float(p[0]) / 255.0f * a, float(p[1]) / 255.0f * a, float(p[2]) / 255.0f * a, a};
        }
    }
    return out;
}

void Image::ToRgba8(std::uint8_t* rgba, int pitch) const {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = rgba + std::size_t(y) * std::size_t(pitch);
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = At(x, y);
            std::uint8_t* o = row + 4 * x;
            // Guards the division below; fully transparent pixels are written as zeros.
            if (p.a <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = byte(p.r / p.a), o[1] = byte(p.g / p.a), o[2] = byte(p.b / p.a), o[3] = byte(p.a);
        }
    }
}

}  // namespace kp::bake
