// baker: draws the manifest's shapes (buttons, panels, stars, keys, ...) with smooth edges.
#pragma once
#include <string>
#include <vector>

#include "content/baker/Image.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

class ShapePainter {
public:
    // True for a kind Paint can draw.
    static bool Knows(const std::string& kind);
    static std::vector<std::string> Kinds();
    // Draws the shape over the picture inside the box (pixels), less the shape's margin.
    static void Paint(Image& image, const ShapeDef& def, const Box& box);
};

}  // namespace kp::bake
