#include "kit/trace/Tracer.h"

#include <algorithm>
#include <cmath>

namespace kp::trace {
namespace {
// The finger's way is walked in steps of this share of the tolerance, so that it can neither
// outrun the tracing nor jump across to another part of the stroke.
constexpr float kStepShare = 0.3f;
// How far behind and ahead of the tracing the finger is looked for on the stroke.
constexpr float kBehindShare = 1.f;
constexpr float kAheadShare = 1.2f;
// A stroke counts as done this close to its end.
constexpr float kEndShare = 0.35f;
constexpr float kThreeStars = 0.25f, kTwoStars = 0.45f;
constexpr int kTwoStarSlips = 2;
}  // namespace

Tracer::Tracer(std::vector<TraceStroke> strokes, float tolerance)
    : strokes_(std::move(strokes)), tolerance_(std::isfinite(tolerance) && tolerance > 1.f ? tolerance : 1.f) {
    // A stroke without length cannot be traced: it is left out rather than blocking the rest.
    strokes_.erase(
        std::remove_if(strokes_.begin(), strokes_.end(), [](const TraceStroke& s) { return s.length() <= 0.f; }),
        strokes_.end());
}

Vector2 Tracer::Here() const {
    if (done()) return strokes_.empty() ? Vector2{} : strokes_.back().At(strokes_.back().length());
    return strokes_[std::size_t(stroke_)].At(progress_);
}

bool Tracer::Near(Vector2 q) const { return !done() && Vector2::Distance(q, Here()) <= tolerance_; }

bool Tracer::Begin(Vector2 p) {
    touching_ = true;
    last_ = p;
    following_ = Near(p);
    return following_;
}

void Tracer::End() {
    touching_ = false;
    following_ = false;
}

std::vector<Tracer::Stretch> Tracer::Move(Vector2 p) {
    std::vector<Stretch> out;
    if (!touching_ || done() || !std::isfinite(p.x) || !std::isfinite(p.y)) return out;
    const float step = tolerance_ * kStepShare;
    const float length = Vector2::Distance(last_, p);
    const int steps = std::clamp(int(std::ceil(length / step)), 1, 10000);
    for (int i = 1; i <= steps && !done(); ++i) Step(last_ + (p - last_) * (float(i) / float(steps)), out);
    last_ = p;
    return out;
}

void Tracer::Step(Vector2 q, std::vector<Stretch>& out) {
    if (!following_) {
        // Paused: the tracing goes on only from where it stopped.
        if (!Near(q)) return;
        following_ = true;
    }
    const TraceStroke& s = strokes_[std::size_t(stroke_)];
    float distance = 0.f;
    const float at =
        s.Nearest(q, progress_ - tolerance_ * kBehindShare, progress_ + tolerance_ * kAheadShare, &distance);
    if (distance > tolerance_) {
        following_ = false;
        ++slips_;
        return;
    }
    deviation_ += distance;
    ++samples_;
    if (at > progress_) {
        out.push_back({stroke_, progress_, at});
        progress_ = at;
    }
    if (progress_ >= s.length() - tolerance_ * kEndShare) {
        if (progress_ < s.length()) out.push_back({stroke_, progress_, s.length()});
        ++stroke_;
        progress_ = 0.f;
        // A next stroke that starts under the finger goes on at once.
        following_ = Near(q);
    }
}

float Tracer::Closeness() const { return samples_ ? float(deviation_ / samples_) / tolerance_ : 0.f; }

int Tracer::Stars() const {
    const float c = Closeness();
    if (c <= kThreeStars && slips_ == 0) return 3;
    if (c <= kTwoStars && slips_ <= kTwoStarSlips) return 2;
    return 1;
}

}  // namespace kp::trace
