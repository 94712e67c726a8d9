// baker: colour emoji and label text through SDL2_ttf; the fonts are opened once. One renderer
// serves one thread at a time; several render side by side (FreeType allows faces of one
// library on different threads, and opening and closing them is serialised here).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "content/baker/Image.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

struct FontPaths {
    std::string emoji;  // the colour emoji font
    std::string label;  // a bold sans-serif for digits and short words
};

class GlyphRenderer {
public:
    // Opens both fonts; throws std::runtime_error naming the Debian package when one is missing.
    explicit GlyphRenderer(const FontPaths& paths);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // The emoji at the font's one native size, cropped to its visible pixels; empty if the
    // font has no glyph for it.
    Image Emoji(const std::string& utf8);
    // True when the emoji font has a glyph for every code point of the text.
    bool HasEmoji(const std::string& utf8);
    // The text fitted inside maxWidth x maxHeight pixels, with a dark rim so that it reads
    // on any background; cropped to its visible pixels.
    Image Label(const std::string& utf8, int maxWidth, int maxHeight, Colour colour);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace kp::bake
