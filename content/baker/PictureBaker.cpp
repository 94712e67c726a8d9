#include "content/baker/PictureBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/baker/ShapePainter.h"

namespace kp::bake {

Image PictureBaker::Bake(const PictureSpec& spec) {
    Image image(spec.width, spec.height);
    for (const ShapeSpec& shape : spec.shapes) {
        if (!ShapePainter::Knows(shape.kind))
            throw std::runtime_error("picture " + spec.name + ": unknown shape kind \"" + shape.kind + "\"");
        float x = shape.box[0] * float(spec.width), y = shape.box[1] * float(spec.height);
        float w = shape.box[2] * float(spec.width), h = shape.box[3] * float(spec.height);
        ShapePainter::Paint(image, shape, Box{x, y, w, h});
        if (!shape.label.empty()) DrawLabel(image, shape, x + shape.margin, y + shape.margin, w - 2 * shape.margin,
                                            h - 2 * shape.margin);
    }
    if (!spec.emoji.empty()) DrawEmoji(image, spec);
    return image;
}

void PictureBaker::DrawLabel(Image& image, const ShapeSpec& shape, float x, float y, float w, float h) {
    Image text = glyphs_.Label(shape.label, int(w * 0.88f), std::max(6, int(h * shape.labelScale)), shape.labelColour);
    int left = int(std::lround(x + (w - float(text.Width())) / 2));
    int top = int(std::lround(y + h * shape.labelY - float(text.Height()) / 2));
    image.DrawOver(text, left, top);
}

void PictureBaker::DrawEmoji(Image& image, const PictureSpec& spec) {
    Image glyph = glyphs_.Emoji(spec.emoji);
    if (glyph.Width() == 0) throw std::runtime_error("picture " + spec.name + ": the emoji font has no glyph for it");
    if (spec.hue != 0.0f || spec.saturation != 1.0f) glyph.AdjustColour(spec.hue, spec.saturation);
    if (spec.flip) glyph.FlipHorizontal();
    float boxW = float(spec.width) * spec.emojiScale, boxH = float(spec.height) * spec.emojiScale;
    float k = std::min(boxW / float(glyph.Width()), boxH / float(glyph.Height()));
    int w = std::max(1, int(std::lround(float(glyph.Width()) * k)));
    int h = std::max(1, int(std::lround(float(glyph.Height()) * k)));
    Image scaled = glyph.Resized(w, h);
    int left = (spec.width - w) / 2;
    int top = int(std::lround((float(spec.height) - float(h)) / 2 + spec.emojiOffsetY * float(spec.height)));
    image.DrawOver(scaled, left, top);
}

}  // namespace kp::bake
