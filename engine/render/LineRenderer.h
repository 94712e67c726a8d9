#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/render/Drawable.h"

namespace kp {

// A line through a list of points, in world units (or the object's own space when
// useWorldSpace is off), drawn through the main camera. Width and colour run from the start
// values at the first point to the end values at the last; a line whose points all coincide
// draws nothing.
class LineRenderer : public Behaviour, public Drawable {
    KP_CLASS(LineRenderer)
public:
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // More points than a drawing could use: a larger count is logged and capped.
    static constexpr int kMaxPositions = 1 << 16;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a negative count is logged and read as 0, one past
    // kMaxPositions as kMaxPositions.
    void SetPositionCount(int count);
    // An index outside [0, positionCount) is logged and ignored.
    void SetPosition(int index, Vector3 position);
    // The origin, logged, for an index outside [0, positionCount).
    Vector3 GetPosition(int index) const;
    // Replaces every point (and the count).
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }

    void Draw(DrawContext& context) override;

private:
    bool InRange(int index, const char* what) const;
    void EmitSegments(DrawContext& context, float pixelsPerUnit, int layer);

    std::vector<Vector3> positions_;
    std::vector<Vector2> screen_;  // reused every frame
    bool reportedLayer_ = false;
};

}  // namespace kp
