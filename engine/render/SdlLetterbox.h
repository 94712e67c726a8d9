// render: where the game's fixed screen sits inside a window of any size (scaled to fit,
// centred, bars on the long sides) and the mapping between window and screen pixels.
#pragma once
#include "engine/core/Math.h"

namespace kp {

class SdlLetterbox {
public:
    SdlLetterbox(int screenWidth, int screenHeight) : screenW_(screenWidth), screenH_(screenHeight) {}

    // The window's drawable size in pixels; sizes below one pixel are kept at one.
    void SetWindow(int width, int height);

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // Window pixels per screen pixel.
    float scale() const { return scale_; }
    // The screen's area in window pixels, (0, 0) at the window's top left.
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    // Window pixel (y down) -> screen pixel (y up). Points on the bars map outside the screen.
    Vector2 ToScreen(float windowX, float windowY) const;
    // Screen pixel (y up) -> window pixel (y down).
    Vector2 ToWindow(Vector2 screen) const;
    bool OnScreen(Vector2 screen) const;

private:
    int screenW_, screenH_;
    float scale_ = 1.f, offsetX_ = 0.f, offsetY_ = 0.f;
};

}  // namespace kp
