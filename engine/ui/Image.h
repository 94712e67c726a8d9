// ui: a picture (or a plain box when it has none) on a canvas.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace kp {

// Where the pixel size of a picture comes from; an empty answer means an unknown picture.
// Unset, the current SpriteLibrary answers.
using SpriteSizeLookup = std::function<std::optional<Vector2>(const std::string& sprite)>;

class Image : public Graphic {
    KP_CLASS(Image)
public:
    std::string sprite;      // picture name; empty draws a box in color
    float fillAmount = 1.f;  // the share shown, from the left edge (clamped to 0..1)
    bool preserveAspect = false;

    // Process-wide, like the screen: pictures belong to the installed assets, not to a run.
    static void SetSpriteSizeLookup(SpriteSizeLookup lookup);
    static std::optional<Vector2> SpriteSize(const std::string& sprite);

    // Sizes the rectangle to the picture's pixel size (logged no-op when the size is unknown).
    void SetNativeSize();

protected:
    bool Fill(DrawItem& item, const Placement& placement) override;
};

}  // namespace kp
