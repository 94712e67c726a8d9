#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"

namespace kp {

// A filled box or circle in the world, centred on its object, for placeholders and simple
// scenery: `size` world units, scaled and turned with the object.
class ShapeRenderer : public Behaviour, public Drawable {
    KP_CLASS(ShapeRenderer)
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Color color = Color::White();
    Vector2 size{1, 1};  // world units
    int sortingLayerID = 0;
    int sortingOrder = 0;

    void SetSortingOrder(int order) { sortingOrder = order; }
    Bounds bounds() const;
    void Draw(DrawContext& context) override;

private:
    bool reportedLayer_ = false;
};

}  // namespace kp
