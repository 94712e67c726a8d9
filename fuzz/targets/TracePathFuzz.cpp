// Trace paths: the first byte picks the picture size, the rest is the path text. A path reads as
// strokes of two points or more, every point finite and near the box, or as none with a reason;
// walking a stroke stays on it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "kit/trace/TracePath.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const float side = 1.f + float(data[0]) * 4.f;
    const std::string_view path(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    const auto strokes = kp::trace::ParsePath(path, side, {3, 5}, &error);
    KP_FUZZ_CHECK(strokes.empty() != error.empty());
    const float reach = side * 10.f + 10.f;  // numbers past 1000 are refused
    for (const kp::trace::TraceStroke& stroke : strokes) {
        KP_FUZZ_CHECK(stroke.points().size() >= 2);
        for (const kp::Vector2& p : stroke.points())
            KP_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= reach &&
                          std::fabs(p.y) <= reach);
        KP_FUZZ_CHECK(std::isfinite(stroke.length()) && stroke.length() >= 0.f);
        const kp::Vector2 mid = stroke.At(stroke.length() / 2);
        float distance = -1.f;
        const float s = stroke.Nearest(mid, 0.f, stroke.length(), &distance);
        KP_FUZZ_CHECK(s >= 0.f && s <= stroke.length() && distance >= 0.f);
        const kp::Vector2 way = stroke.DirectionAt(s);
        KP_FUZZ_CHECK(std::isfinite(way.x) && std::isfinite(way.y));
    }
    return 0;
}
