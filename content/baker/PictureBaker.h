// baker: turns one picture entry of the manifest into pixels at its final size.
#pragma once
#include "content/baker/GlyphRenderer.h"
#include "content/baker/Image.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

class PictureBaker {
public:
    explicit PictureBaker(GlyphRenderer& glyphs) : glyphs_(glyphs) {}

    // Throws std::runtime_error when the emoji font lacks the entry's emoji or a shape kind is unknown.
    Image Bake(const PictureDef& def);

private:
    void DrawLabel(Image& image, const ShapeDef& shape, float x, float y, float w, float h);
    void DrawEmoji(Image& image, const PictureDef& def);
    void DrawLayer(Image& image, const PictureDef& def, const LayerDef& layer);
    Image Glyph(const std::string& emoji, const std::string& picture);

    GlyphRenderer& glyphs_;
};

}  // namespace kp::bake
