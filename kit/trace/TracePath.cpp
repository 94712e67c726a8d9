/*
 * Reads path text into polylines and measures them by length. ParsePath pulls commands and numbers
 * through Reader, flattens curves into short lines and hands each run of points to TraceStroke.
 * The stroke keeps its points beside a running total of length, and SegmentAt searches that total
 * on behalf of the position, direction and nearest-point queries. Distances along a stroke are
 * therefore in the same scaled pixels as its points.
 */
#include "kit/trace/TracePath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kp::trace {
namespace {

// Curves become lines about this long, in picture pixels.
constexpr float kCurveStep = 4.f;
// Curves whose control polygon is longer than 800 pixels reach this cap, and their pieces grow
// longer than kCurveStep.
constexpr int kMaxCurvePieces = 200;

// Commas count as blanks, so "M10,20" and "M 10 20" read the same.
bool IsBlank(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }

// A cursor over text it does not own; the text must outlive it. A failed read skips blanks but
// leaves the cursor on the offending character, so `at()` can be quoted in an error.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ >= text_.size();
    }
    bool Command(char& c) {
        SkipBlanks();
        // The cast matters: isalpha is undefined for negative char values.
        if (at_ >= text_.size() || !std::isalpha(static_cast<unsigned char>(text_[at_]))) return false;
        c = text_[at_++];
        return true;
    }
    // from_chars skips no blanks itself and takes no leading plus sign. It stops where the number
    // ends, so "10-5" gives 10 and then -5. Anything beyond 1000 either way, or not finite, is
    // refused.
    bool Number(float& v) {
        SkipBlanks();
        const char* begin = text_.data() + at_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), v);
        if (error != std::errc{} || !std::isfinite(v) || std::fabs(v) > 1000.f) return false;
        at_ += std::size_t(end - begin);
        return true;
    }
    std::size_t at() const { return at_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Summed along the control points, this is never shorter than the curve they define, so it serves
// as a cheap upper estimate for choosing the number of pieces.
float PolygonLength(std::initializer_list<Vector2> points) {
    float length = 0.f;
    const Vector2* prev = nullptr;
    for (const Vector2& p : points) {
        if (prev) length += Vector2::Distance(*prev, p);
        prev = &p;
    }
    return length;
}

// A length of 10 gives 3 pieces; a length of 0 still gives 1, so the curve's end point is always
// added.
int Pieces(float length) { return std::clamp(int(std::ceil(length / kCurveStep)), 1, kMaxCurvePieces); }

}  // namespace

// Each point is compared with the last one kept, not the last one given, so a run of tiny steps
// still adds a point once it has moved far enough. `cumulative_` gets one entry per kept point,
// starting at 0.
TraceStroke::TraceStroke(std::vector<Vector2> points) {
    // Repeated points would give zero-length pieces with no direction.
    for (const Vector2& p : points)
        if (points_.empty() || Vector2::Distance(points_.back(), p) > 1e-3f) points_.push_back(p);
    float total = 0.f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vector2::Distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
}

// Gives the index of the piece's first point. For totals 0, 10, 25: a distance of 10 gives piece
// 1, which starts there; 25 runs off the end and is pulled back to piece 1; anything below 0 gives
// piece 0. With fewer than two points the 0 names no real piece, so callers check for that first.
std::size_t TraceStroke::SegmentAt(float s) const {
    if (points_.size() < 2) return 0;
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    const std::size_t i = std::size_t(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
    return std::min(i, points_.size() - 1) - 1;
}

Vector2 TraceStroke::At(float s) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    s = std::clamp(s, 0.f, length());
    const std::size_t i = SegmentAt(s);
    const float piece = cumulative_[i + 1] - cumulative_[i];
    // Share of the way through the piece: with totals 0, 10, 25, a distance of 16 lies 6 / 15 =
    // 0.4 into the second piece.
    const float t = piece > 0.f ? (s - cumulative_[i]) / piece : 0.f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

// At a corner this is the direction of the piece that leaves it, and at the stroke's end that of
// the last piece. A stroke without pieces answers (1, 0).
Vector2 TraceStroke::DirectionAt(float s) const {
    if (points_.size() < 2) return {1, 0};
    const std::size_t i = SegmentAt(std::clamp(s, 0.f, length()));
    return (points_[i + 1] - points_[i]).Normalized();
}

// The window keeps the search on the right part of a stroke that crosses or passes close to
// itself. Among equally near points the earliest wins, since only a smaller distance replaces the
// best.
float TraceStroke::Nearest(Vector2 p, float from, float to, float* distance) const {
    float best = std::numeric_limits<float>::max(), bestS = std::clamp(from, 0.f, length());
    from = std::clamp(from, 0.f, length());
    // Clamped after `from`, which is its lower limit: a reversed window shrinks to the single
    // point `from`.
    to = std::clamp(to, from, length());
    if (points_.size() < 2) {
        if (distance) *distance = points_.empty() ? best : Vector2::Distance(p, points_[0]);
        return 0.f;
    }
    for (std::size_t i = SegmentAt(from); i + 1 < points_.size() && cumulative_[i] <= to; ++i) {
        // The window cuts pieces at both ends. With totals 0, 10, 25 and a window of 4 to 12, the
        // first piece allows t from 0.4 to 1 and the second from 0 to 2 / 15.
        const float s0 = std::max(from, cumulative_[i]), s1 = std::min(to, cumulative_[i + 1]);
        const Vector2 a = points_[i], d = points_[i + 1] - points_[i];
        const float piece = cumulative_[i + 1] - cumulative_[i];
        if (piece <= 0.f) continue;
        // Project onto the piece, kept inside the window.
        const float t = std::clamp(Vector2::Dot(p - a, d) / (piece * piece), (s0 - cumulative_[i]) / piece,
                                   (s1 - cumulative_[i]) / piece);
        const float dist = Vector2::Distance(p, a + d * t);
        if (dist < best) best = dist, bestS = cumulative_[i] + t * piece;
    }
    if (distance) *distance = best;
    return bestS;
}

// Coordinates are absolute and command letters are capitals. Each command takes exactly one set of
// numbers, so "L 1 2 3 4" fails at the 3. An error discards the strokes already read too.
std::vector<TraceStroke> ParsePath(std::string_view path, float size, Vector2 offset, std::string* error) {
    const float k = size / 100.f;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<TraceStroke>{};
    };
    Reader r(path);
    std::vector<TraceStroke> strokes;
    std::vector<Vector2> current;
    auto point = [&](Vector2& out) {
        float x = 0, y = 0;
        if (!r.Number(x) || !r.Number(y)) return false;
        out = {x * k + offset.x, y * k + offset.y};
        return true;
    };
    // A stroke whose points all fall on one spot has no length to trace: it is left out.
    auto flush = [&] {
        if (current.size() >= 2) {
            TraceStroke stroke(std::move(current));
            if (stroke.points().size() >= 2) strokes.push_back(std::move(stroke));
        }
        // Clearing also gives the moved-from vector a known empty state before the next stroke
        // uses it.
        current.clear();
    };
    while (!r.AtEnd()) {
        char c = 0;
        if (!r.Command(c)) return fail("a command letter was expected at " + std::to_string(r.at()));
        Vector2 p1, p2, p3;
        switch (c) {
            case 'M':
                if (!point(p1)) return fail("M needs x y");
                flush();
                current.push_back(p1);
                break;
            case 'L':
                if (current.empty()) return fail("L before any M");
                if (!point(p1)) return fail("L needs x y");
                current.push_back(p1);
                break;
            case 'Q': {
                if (current.empty()) return fail("Q before any M");
                if (!point(p1) || !point(p2)) return fail("Q needs cx cy x y");
                // Copied, not referenced: the push_back calls below may move the vector's storage.
                const Vector2 p0 = current.back();
                // Measured after scaling, so a larger picture gets more pieces for the same curve.
                const int n = Pieces(PolygonLength({p0, p1, p2}));
                // Starts at 1 because p0 is already in the list; at i = n, t is exactly 1 and the
                // point is the curve's end.
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1 - t;
                    current.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
                }
                break;
            }
            case 'C': {
                if (current.empty()) return fail("C before any M");
                if (!point(p1) || !point(p2) || !point(p3)) return fail("C needs c1x c1y c2x c2y x y");
                const Vector2 p0 = current.back();
                const int n = Pieces(PolygonLength({p0, p1, p2, p3}));
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1 - t;
                    current.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                                      p3 * (t * t * t));
                }
                break;
            }
            default: return fail(std::string("unknown command ") + c);
        }
    }
    // No M follows the last stroke to close it, so it is stored here.
    flush();
    if (strokes.empty()) return fail("no stroke of two points or more");
    if (error) error->clear();
    return strokes;
}

}  // namespace kp::trace
