/*
 * Fits the screen into the window with one scale and two offsets, set by SetWindow and shared by
 * both mappings.
 */
#include "engine/render/SdlLetterbox.h"

#include <algorithm>

namespace kp {

void SdlLetterbox::SetWindow(int width, int height) {
    // ToScreen divides by the scale, so a zero-sized window must not make it zero.
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    // An 800x600 screen in a 1920x1080 window: min(2.4, 1.8) = 1.8, offsets 240 and 0.
    scale_ = std::min(w / float(screenW_), h / float(screenH_));
    offsetX_ = (w - float(screenW_) * scale_) * 0.5f;
    offsetY_ = (h - float(screenH_) * scale_) * 0.5f;
}

Vector2 SdlLetterbox::ToScreen(float windowX, float windowY) const {
    return {(windowX - offsetX_) / scale_, float(screenH_) - (windowY - offsetY_) / scale_};
}

Vector2 SdlLetterbox::ToWindow(Vector2 screen) const {
    return {offsetX_ + screen.x * scale_, offsetY_ + (float(screenH_) - screen.y) * scale_};
}

bool SdlLetterbox::OnScreen(Vector2 s) const {
    return s.x >= 0 && s.y >= 0 && s.x < float(screenW_) && s.y < float(screenH_);
}

}  // namespace kp
