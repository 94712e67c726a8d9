/*
 * Takes four world corners, from the RectTransform or else from the canvas's own rectangle,
 * projects each one through the root canvas and keeps the smallest and largest x and y. The root
 * also projects for nested canvases, so both branches end in the same pixel space.
 */
#include "engine/ui/ScreenRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kp {

std::optional<Rect> ScreenRectOf(const GameObject& object) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : object.GetComponent<Canvas>();
    if (!canvas) return std::nullopt;
    Canvas* root = canvas->rootCanvas();
    Vector3 corners[4];
    if (rt) {
        rt->GetWorldCorners(corners);
    } else {
        // A canvas without a RectTransform still covers its whole rectangle.
        root->Apply();
        const Rect r = canvas->rect();
        const Transform* t = object.transform();
        corners[0] = t->TransformPoint({r.x, r.y, 0});
        corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
        corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
        corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
    }
    // Starting both bounds at a real corner needs no sentinel values: corner x of 40, 10, 60 and
    // 30 end as lo.x 10 and hi.x 60, a width of 50.
    Vector2 lo = root->WorldToScreen(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = root->WorldToScreen(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace kp
