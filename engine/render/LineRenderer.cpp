/*
 * Stores a line's points and turns them into draw items in screen pixels. The position setters
 * only touch the stored points; Draw projects them into screen_ on each call, and EmitSegments
 * then reads that buffer, so it has to run after the loop that fills it. An index or count out of
 * range is logged, then ignored or clamped.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/WorldLayer.h"

namespace kp {

const ClassInfo& LineRenderer::StaticClass() {
    static const ClassInfo info("LineRenderer", {
                                                    KP_OP(LineRenderer, SetPositionCount),
                                                    KP_OP(LineRenderer, SetWidth),
                                                });
    return info;
}

// Logs a bad index as well as testing it, so callers only choose what to do instead. The path
// falls back to "?" while there is no game object.
bool LineRenderer::InRange(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    const std::string where = gameObject() ? gameObject()->Path() : std::string("?");
    Debug::Log(std::string(what) + " index " + std::to_string(index) + " out of bounds (positionCount " +
               std::to_string(positionCount()) + ") on " + where);
    return false;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Debug::Log("LineRenderer positionCount " + std::to_string(count) + " is negative; using 0");
        count = 0;
    }
    // A count from a script or stored data must not become gigabytes of points.
    if (count > kMaxPositions) {
        Debug::Log("LineRenderer positionCount " + std::to_string(count) + " is over " + std::to_string(kMaxPositions) +
                   "; using " + std::to_string(kMaxPositions));
        count = kMaxPositions;
    }
    // Shrinking drops points from the end; growing keeps the existing ones.
    positions_.resize(std::size_t(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (InRange(index, "LineRenderer.SetPosition")) positions_[std::size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "LineRenderer.GetPosition") ? positions_[std::size_t(index)] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }

void LineRenderer::Draw(DrawContext& context) {
    // For may build the mapping inside local, so local must live as long as mapping is used.
    std::optional<ScreenProjection> local;
    const ScreenProjection* mapping = ScreenProjection::For(context, local);
    if (positions_.size() < 2 || !mapping) return;
    if (!WorldLayer::Visible(context.camera, *gameObject())) return;
    const ScreenProjection& projection = *mapping;
    screen_.clear();
    float length = 0.f;
    for (const Vector3& p : positions_) {
        const Vector2 s = projection.Point(useWorldSpace ? p : transform()->TransformPoint(p));
        // One non-finite point drops the whole line for this draw; nothing has been emitted yet,
        // so no partial line is left.
        if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
        if (!screen_.empty()) length += Vector2::Distance(screen_.back(), s);
        screen_.push_back(s);
    }
    // The length, in pixels, serves only this test. Points that differ only in z also project to
    // one spot and stop here.
    if (length <= 0.f) return;
    const int layer = WorldLayer::Value(sortingLayerID, reportedLayer_, *gameObject());
    EmitSegments(context, projection.pixelsPerUnit(), layer);
}

// One polyline when width and colour are even; otherwise one piece per segment, each with the
// width and colour of its midpoint along the line.
void LineRenderer::EmitSegments(DrawContext& context, float pixelsPerUnit, int layer) {
    auto emit = [&](std::size_t from, std::size_t to, float t) {
        DrawItem& item = context.Emit(DrawKind::Line);
        // The last index is inclusive but the iterator range is not, hence the + 1: from 0 to 1
        // copies two points.
        item.points.assign(screen_.begin() + std::ptrdiff_t(from), screen_.begin() + std::ptrdiff_t(to) + 1);
        item.width = (startWidth + (endWidth - startWidth) * t) * pixelsPerUnit;
        item.color = Color::Lerp(startColor, endColor, t);
        item.layer = layer;
        item.order = sortingOrder;
    };
    if (startWidth == endWidth && startColor == endColor) {
        emit(0, screen_.size() - 1, 0.f);
        return;
    }
    const float segments = float(screen_.size() - 1);
    // t counts segments, not distance: four points give three segments with t of 1/6, 1/2 and 5/6,
    // whatever their lengths. Widths from 1 to 4 then give 1.5, 2.5 and 3.5.
    for (std::size_t i = 0; i + 1 < screen_.size(); ++i) emit(i, i + 1, (float(i) + 0.5f) / segments);
}

}  // namespace kp
