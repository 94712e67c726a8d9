// render: how much room a text takes when the SDL backend draws it wrapped into a width.
#pragma once
#include <optional>
#include <string>

namespace kp {

// Where the backend looks for its font, first found first used.
inline constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

struct TextExtent {
    float width = 0, height = 0;  // pixels: the widest line, and the lines' height together
    bool wordBroken = false;      // a word wider than the width, which wrapping breaks apart
};

// The wrapped text at `pixels` line height in `wrapWidth` pixels, with the backend's font; nothing
// when the font cannot be opened.
std::optional<TextExtent> MeasureWrappedText(const std::string& text, float pixels, float wrapWidth);

}  // namespace kp
