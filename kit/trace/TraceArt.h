// trace: what a picture to trace looks like, drawn on the CPU at the size it is shown: the
// paper with the path to colour in (a light band with dots along its middle and arrows the way
// to go), the dark outline above it that the colouring fill stops at, the band's mask, and
// the album's thumbnails.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/PixelImage.h"
#include "kit/trace/TracePath.h"

namespace kp::trace {

struct TraceLook {
    float band = 56.f;    // width of the path the child colours in, pixels
    float outline = 5.f;  // its dark rim
    bool guide = true;    // dots and arrows along the strokes
    std::uint32_t paper = Argb(255, 255, 255);
    std::uint32_t bandColor = Argb(226, 230, 242);
    std::uint32_t outlineColor = Argb(64, 64, 92);
    std::uint32_t dotColor = Argb(160, 164, 190);
    std::uint32_t arrowColor = Argb(255, 150, 30);
};

struct TraceSheet {
    std::shared_ptr<PixelImage> paper;                // the canvas to start from
    std::shared_ptr<PixelImage> outline;              // drawn above the paint; a fill's walls
    std::shared_ptr<std::vector<std::uint8_t>> band;  // 1 where tracing paints
};

// The distance of each pixel's centre from the nearest stroke, at most `reach`.
std::vector<float> DistanceField(const std::vector<TraceStroke>& strokes, int width, int height, float reach);
TraceSheet MakeSheet(const std::vector<TraceStroke>& strokes, int width, int height, const TraceLook& look);
// A picture for the album's page; with `color`, the band as the child coloured it in.
std::shared_ptr<PixelImage> Thumbnail(const std::vector<TraceStroke>& strokes, int width, int height, TraceLook look,
                                      std::optional<std::uint32_t> color);

}  // namespace kp::trace
