#include "content/baker/PictureBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/baker/ShapePainter.h"

namespace kp::bake {

Image PictureBaker::Bake(const PictureDef& def) {
    Image image(def.width, def.height);
    for (const ShapeDef& shape : def.shapes) {
        if (!ShapePainter::Knows(shape.kind))
            throw std::runtime_error("picture " + def.name + ": unknown shape kind \"" + shape.kind + "\"");
        float x = shape.box[0] * float(def.width), y = shape.box[1] * float(def.height);
        float w = shape.box[2] * float(def.width), h = shape.box[3] * float(def.height);
        ShapePainter::Paint(image, shape, Box{x, y, w, h});
        if (!shape.label.empty()) DrawLabel(image, shape, x + shape.margin, y + shape.margin, w - 2 * shape.margin,
                                            h - 2 * shape.margin);
    }
    if (!def.emoji.empty()) DrawEmoji(image, def);
    return image;
}

void PictureBaker::DrawLabel(Image& image, const ShapeDef& shape, float x, float y, float w, float h) {
    Image text = glyphs_.Label(shape.label, int(w * 0.88f), std::max(6, int(h * shape.labelScale)), shape.labelColour);
    int left = int(std::lround(x + (w - float(text.Width())) / 2));
    int top = int(std::lround(y + h * shape.labelY - float(text.Height()) / 2));
    image.DrawOver(text, left, top);
}

void PictureBaker::DrawEmoji(Image& image, const PictureDef& def) {
    Image glyph = glyphs_.Emoji(def.emoji);
    if (glyph.Width() == 0) throw std::runtime_error("picture " + def.name + ": the emoji font has no glyph for it");
    if (def.hue != 0.0f || def.saturation != 1.0f) glyph.AdjustColour(def.hue, def.saturation);
    if (def.flip) glyph.FlipHorizontal();
    float boxW = float(def.width) * def.emojiScale, boxH = float(def.height) * def.emojiScale;
    float k = std::min(boxW / float(glyph.Width()), boxH / float(glyph.Height()));
    int w = std::max(1, int(std::lround(float(glyph.Width()) * k)));
    int h = std::max(1, int(std::lround(float(glyph.Height()) * k)));
    Image scaled = glyph.Resized(w, h);
    int left = (def.width - w) / 2;
    int top = int(std::lround((float(def.height) - float(h)) / 2 + def.emojiOffsetY * float(def.height)));
    image.DrawOver(scaled, left, top);
}

}  // namespace kp::bake
