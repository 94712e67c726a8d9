// ui: a picture painted on the CPU (a PixelImage) shown on a canvas, such as a drawing canvas.
#pragma once
#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/ui/Graphic.h"

namespace kp {

class RawImage : public Graphic {
    KP_CLASS(RawImage)
public:
    // Shared with whoever paints into it; null draws nothing. Sized as the element draws it,
    // so that it is never scaled on the way to the screen.
    std::shared_ptr<PixelImage> texture;

protected:
    bool Fill(DrawItem& item, const Placement& placement) override;
};

}  // namespace kp
