// render: what a component implements to appear in the draw list.
#pragma once
#include <string>

#include "engine/render/DrawList.h"

namespace kp {

class Camera;
class ScreenProjection;

// Handed to every Drawable of the frame, in hierarchy order.
struct DrawContext {
    DrawList& list;
    const Camera* camera = nullptr;  // the main camera, or null when the scene has none
    int screenWidth = 1280;
    int screenHeight = 720;
    int sequence = 0;    // hierarchy position of the object being drawn; ties on (layer, order) keep it
    std::string source;  // path of the object being drawn, set by the render module
    const ScreenProjection* projection = nullptr;  // the main camera's world-to-screen mapping, with camera

    // A fresh item at the end of the list with `source` filled in; reuses earlier frames' storage.
    DrawItem& Emit(DrawKind kind) {
        DrawItem& item = list.Emplace();
        item.kind = kind;
        item.source.assign(source);
        return item;
    }
};

// A component that draws. The render module walks the active objects of the world in
// hierarchy order and calls Draw on each enabled Drawable component.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& context) = 0;
};

}  // namespace kp
