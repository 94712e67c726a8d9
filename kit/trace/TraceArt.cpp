/*
 * Turns strokes into pixels by way of one distance field. MakeSheet asks DistanceField how far
 * each pixel centre lies from the nearest stroke, then derives band colour, band mask and rim from
 * that single number, so the three share their edges. The guide marks are painted onto the paper
 * afterwards, over the band. Thumbnail runs the same path without the guide and flattens the rim
 * into the paper.
 */
#include "kit/trace/TraceArt.h"

#include <algorithm>
#include <cmath>

#include "kit/paint/PaintCanvas.h"

namespace kp::trace {
namespace {

constexpr float kDotSpacing = 18.f;
constexpr float kDotRadius = 3.5f;
constexpr float kArrowSpacing = 90.f;
constexpr float kArrowArm = 11.f;
constexpr float kArrowWidth = 3.2f;

// Projects p onto the segment and clamps to its ends, which is what gives lines and bands round
// caps. When a equals b, t stays 0 and the result is the plain distance to that point; DrawGuide
// relies on this for its dots.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float len2 = Vector2::Dot(d, d);
    const float t = len2 > 0.f ? std::clamp(Vector2::Dot(p - a, d) / len2, 0.f, 1.f) : 0.f;
    return Vector2::Distance(p, a + d * t);
}

// Blends all four channels, alpha included, in whole numbers. The share is clamped here, so
// callers may pass a raw distance difference below 0 or above 1.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float share) {
    const int cover = int(std::clamp(share, 0.f, 1.f) * 255.f + 0.5f);
    auto channel = [&](int shift) {
        const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
        return std::uint32_t((a * (255 - cover) + b * cover + 127) / 255) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// A round-ended line of `color` painted over `image`, its edge smoothed.
void Line(PixelImage& image, Vector2 a, Vector2 b, float radius, std::uint32_t color) {
    // Half a pixel beyond the radius makes the edge one pixel wide. With radius 3.5 the colour is
    // full up to distance 3, half at 3.5 and gone at 4.
    const float reach = radius + 0.5f;
    const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - reach)));
    const int x1 = std::min(image.width(), int(std::ceil(std::max(a.x, b.x) + reach)) + 1);
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(image.height(), int(std::ceil(std::max(a.y, b.y) + reach)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float c = reach - SegmentDistance({float(x) + 0.5f, float(y) + 0.5f}, a, b);
            if (c > 0.f) image.row(y)[x] = Mix(image.row(y)[x], color, c);
        }
}

// Dots sit at 0, 18, 36 and so on, while chevrons start at 45 and repeat every 90, which always
// falls midway between two dots. A stroke of 56 pixels or less is too short for a chevron but
// still has its starting dot.
void DrawGuide(PixelImage& paper, const std::vector<TraceStroke>& strokes, const TraceLook& look) {
    for (const TraceStroke& s : strokes) {
        for (float at = 0.f; at <= s.length(); at += kDotSpacing) {
            const Vector2 p = s.At(at);
            Line(paper, p, p, kDotRadius, look.dotColor);
        }
        // Chevrons pointing the way, between the dots.
        for (float at = kArrowSpacing * 0.5f; at < s.length() - kArrowArm; at += kArrowSpacing) {
            const Vector2 p = s.At(at), d = s.DirectionAt(at), n{-d.y, d.x};
            const Vector2 tip = p + d * (kArrowArm * 0.6f);
            Line(paper, tip, tip - d * kArrowArm + n * kArrowArm, kArrowWidth, look.arrowColor);
            Line(paper, tip, tip - d * kArrowArm - n * kArrowArm, kArrowWidth, look.arrowColor);
        }
    }
}

}  // namespace

// Every pixel starts at `reach`, and each segment lowers just the pixels inside its own box grown
// by `reach`. Pixels outside that box are farther away than the cap, so skipping them changes
// nothing and keeps the cost near the strokes.
std::vector<float> DistanceField(const std::vector<TraceStroke>& strokes, int width, int height, float reach) {
    std::vector<float> field(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), reach);
    for (const TraceStroke& s : strokes) {
        const std::vector<Vector2>& pts = s.points();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - reach)));
            const int x1 = std::min(width, int(std::ceil(std::max(a.x, b.x) + reach)) + 1);
            const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
            const int y1 = std::min(height, int(std::ceil(std::max(a.y, b.y) + reach)) + 1);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    float& f = field[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                    f = std::min(f, SegmentDistance({float(x) + 0.5f, float(y) + 0.5f}, a, b));
                }
        }
    }
    return field;
}

TraceSheet MakeSheet(const std::vector<TraceStroke>& strokes, int width, int height, const TraceLook& look) {
    TraceSheet sheet;
    sheet.paper = std::make_shared<PixelImage>(width, height, look.paper);
    sheet.paper->opaque = AlphaOf(look.paper) == 255;
    sheet.outline = std::make_shared<PixelImage>(width, height, 0u);
    sheet.band = std::make_shared<std::vector<std::uint8_t>>(std::size_t(width) * std::size_t(height), 0);
    // With the default look, inner is 28 and outer 33. The field is capped at 34, past the 33.5
    // where the rim fades out, so untouched pixels get neither band nor rim.
    const float inner = look.band * 0.5f, outer = inner + look.outline;
    const std::vector<float> field = DistanceField(strokes, width, height, outer + 1.f);
    // The colour's own alpha is dropped because the rim's coverage is written there instead.
    const std::uint32_t rim = look.outlineColor & 0x00FFFFFFu;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const float d = field[i];
            // The mask runs to 28.5 with the default look, exactly where the rim reaches full
            // cover, so the hard edge of masked paint lies under the rim.
            if (d <= inner + 0.5f) {
                (*sheet.band)[i] = 1;
                sheet.paper->row(y)[x] = Mix(look.paper, look.bandColor, inner + 0.5f - d);
            }
            // The product of two ramps: it rises from 0 at 27.5 to 1 at 28.5, then falls from 1 at
            // 32.5 to 0 at 33.5.
            const float ring = std::clamp(d - inner + 0.5f, 0.f, 1.f) * std::clamp(outer + 0.5f - d, 0.f, 1.f);
            if (ring > 0.f) sheet.outline->row(y)[x] = rim | (std::uint32_t(ring * 255.f + 0.5f) << 24);
        }
    if (look.guide) DrawGuide(*sheet.paper, strokes, look);
    sheet.paper->MarkAllChanged();
    sheet.outline->MarkAllChanged();
    return sheet;
}

// `look` is taken by value, so switching the guide off and replacing the band colour leave the
// caller's look as it was.
std::shared_ptr<PixelImage> Thumbnail(const std::vector<TraceStroke>& strokes, int width, int height, TraceLook look,
                                      std::optional<std::uint32_t> color) {
    look.guide = false;
    if (color) look.bandColor = *color;
    TraceSheet sheet = MakeSheet(strokes, width, height, look);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.paper->row(y)[x] = paint::BlendOver(sheet.paper->row(y)[x], sheet.outline->row(y)[x]);
    // MakeSheet marked the paper before the rim was blended in, so it is marked again after these
    // writes.
    sheet.paper->MarkAllChanged();
    return sheet.paper;
}

}  // namespace kp::trace
