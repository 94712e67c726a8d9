// trace: following a finger along a picture's strokes, in their order and direction. The
// finger must stay within a tolerance of the stroke: leaving it pauses the tracing until the
// finger comes back where it stopped; reaching a stroke's end starts the next. How closely
// the strokes were followed gives one to three stars.
#pragma once
#include <vector>

#include "kit/trace/TracePath.h"

namespace kp::trace {

class Tracer {
public:
    // A stretch of a stroke newly traced, from and to distances along it.
    struct Stretch {
        int stroke;
        float from, to;
    };

    Tracer(std::vector<TraceStroke> strokes, float tolerance);

    const std::vector<TraceStroke>& strokes() const { return strokes_; }
    float tolerance() const { return tolerance_; }
    // The stroke to trace now; strokes().size() once all are traced.
    int stroke() const { return stroke_; }
    // How far along the current stroke the tracing has come.
    float progress() const { return progress_; }
    // Where the tracing stands: the point to put the finger on.
    Vector2 Here() const;
    bool done() const { return std::size_t(stroke_) >= strokes_.size(); }
    // A finger is on the path and pulls the tracing along.
    bool following() const { return following_; }

    // A finger goes down at `p`: it follows when `p` is near where the tracing stands.
    bool Begin(Vector2 p);
    // The finger moved to `p` (however far: the way there is walked in small steps).
    std::vector<Stretch> Move(Vector2 p);
    void End();

    // 3 when the finger stayed close and never left the path, 2 when fairly close, else 1.
    int Stars() const;
    int slips() const { return slips_; }
    // The mean distance of the finger from the path, as a share of the tolerance.
    float Closeness() const;

private:
    void Step(Vector2 q, std::vector<Stretch>& out);
    bool Near(Vector2 q) const;

    std::vector<TraceStroke> strokes_;
    float tolerance_;
    int stroke_ = 0;
    float progress_ = 0.f;
    bool following_ = false;
    bool touching_ = false;
    Vector2 last_;
    int slips_ = 0;
    double deviation_ = 0.0;
    int samples_ = 0;
};

}  // namespace kp::trace
