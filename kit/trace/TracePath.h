// trace: the strokes of a picture to trace (a letter, a digit, a shape), each a polyline from
// its start dot to its end, read from a small path text and measured along its length.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kp::trace {

// Positions are picture pixels, (0, 0) at the top left, y down.
class TraceStroke {
public:
    explicit TraceStroke(std::vector<Vector2> points);

    const std::vector<Vector2>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    // The point `s` pixels along the stroke (clamped to it).
    Vector2 At(float s) const;
    // The way the stroke goes at `s` (a unit vector).
    Vector2 DirectionAt(float s) const;
    // The distance along the stroke, within [from, to], of the point nearest to `p`; how far
    // `p` is from it goes to `distance`.
    float Nearest(Vector2 p, float from, float to, float* distance) const;

private:
    std::size_t SegmentAt(float s) const;
    std::vector<Vector2> points_;
    std::vector<float> cumulative_;  // length up to each point
};

// Reads a path in a 100 x 100 box: "M x y" begins a stroke, "L x y" draws a line, "Q cx cy x y"
// and "C c1x c1y c2x c2y x y" draw curves (flattened to short lines). The box is scaled to
// `size` pixels and moved by `offset`. An unreadable path gives no strokes and a reason in
// `error`.
std::vector<TraceStroke> ParsePath(std::string_view path, float size, Vector2 offset = {},
                                   std::string* error = nullptr);

}  // namespace kp::trace
