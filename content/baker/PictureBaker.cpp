/*
 * Paints one manifest picture back to front: shapes with their labels, then the main emoji, then
 * the layers, each drawn over what is already there. Positions arrive as fractions of the picture
 * and become pixels here. ShapePainter paints the shapes into the image directly, while labels and
 * emoji come from the glyph renderer as small images that are placed afterwards.
 */
#include "content/baker/PictureBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/baker/ShapePainter.h"

namespace kp::bake {

Image PictureBaker::Bake(const PictureDef& def) {
    Image image(def.width, def.height);
    for (const ShapeDef& shape : def.shapes) {
        // ShapePainter::Paint skips a kind it does not know, so this check is what turns a
        // misspelt kind into an error.
        if (!ShapePainter::Knows(shape.kind))
            throw std::runtime_error("picture " + def.name + ": unknown shape kind \"" + shape.kind + "\"");
        float x = shape.box[0] * float(def.width), y = shape.box[1] * float(def.height);
        float w = shape.box[2] * float(def.width), h = shape.box[3] * float(def.height);
        ShapePainter::Paint(image, shape, Box{x, y, w, h});
        // Paint takes the margin off the box itself, and the label must do the same to stay on the
        // shape. A box 100 wide with margin 5 leaves 90 for the label.
        if (!shape.label.empty())
            DrawLabel(image, shape, x + shape.margin, y + shape.margin, w - 2 * shape.margin, h - 2 * shape.margin);
    }
    if (!def.emoji.empty()) DrawEmoji(image, def);
    for (const LayerDef& layer : def.layers) DrawLayer(image, def, layer);
    return image;
}

void PictureBaker::DrawLabel(Image& image, const ShapeDef& shape, float x, float y, float w, float h) {
    Image text = glyphs_.Label(shape.label, int(w * 0.88f), std::max(6, int(h * shape.labelScale)), shape.labelColour);
    int left = int(std::lround(x + (w - float(text.Width())) / 2));
    // labelY places the middle of the text: with h 100, labelY 0.5 and text 40 high, it starts 30
    // below y.
    int top = int(std::lround(y + h * shape.labelY - float(text.Height()) / 2));
    image.DrawOver(text, left, top);
}

Image PictureBaker::Glyph(const std::string& emoji, const std::string& picture) {
    Image glyph = glyphs_.Emoji(emoji);
    if (glyph.Width() == 0)
        throw std::runtime_error("picture " + picture + ": the emoji font has no glyph for " + emoji);
    return glyph;
}

void PictureBaker::DrawLayer(Image& image, const PictureDef& def, const LayerDef& layer) {
    Image glyph = Glyph(layer.emoji, def.name);
    if (layer.hue != 0.0f || layer.saturation != 1.0f) glyph.AdjustColour(layer.hue, layer.saturation);
    if (layer.flip) glyph.FlipHorizontal();
    // A cropped layer is laid out in the whole picture the crop is a part of, and this picture
    // shows its window: the parts of one whole, baked apart, line up pixel for pixel.
    const float frameW = float(def.width) / layer.crop[2], frameH = float(def.height) / layer.crop[3];
    // A 100-wide picture with crop {0.5, 0, 0.5, 1} is the right half of a 200-wide frame: originX
    // is -100, and a layer at box x 0.5 lands at 0.
    const float originX = -layer.crop[0] * frameW, originY = -layer.crop[1] * frameH;
    const float boxX = originX + layer.box[0] * frameW, boxY = originY + layer.box[1] * frameH;
    const float boxW = layer.box[2] * frameW, boxH = layer.box[3] * frameH;
    // The smaller ratio keeps the glyph whole and in proportion: 100x50 in a 60x60 box gives 0.6,
    // so 60x30, centred.
    const float k = std::min(boxW / float(glyph.Width()), boxH / float(glyph.Height()));
    const int w = std::max(1, int(std::lround(float(glyph.Width()) * k)));
    const int h = std::max(1, int(std::lround(float(glyph.Height()) * k)));
    Image scaled = glyph.Resized(w, h);
    const int left = int(std::lround(boxX + (boxW - float(w)) / 2));
    const int top = int(std::lround(boxY + (boxH - float(h)) / 2));
    auto unit = [](std::uint8_t v) { return float(v) / 255.0f; };
    if (layer.outline && layer.outlineWidth > 0.0f) {
        const Colour& c = *layer.outline;
        Image ring = scaled.Outline(layer.outlineWidth, unit(c.r), unit(c.g), unit(c.b), unit(c.a));
        const int pad = (ring.Width() - w) / 2;
        // Placed pad pixels up and left so that it surrounds the glyph, and drawn first so the
        // glyph covers its middle.
        image.DrawOver(ring, left - pad, top - pad);
    }
    if (layer.silhouette) {
        const Colour& c = *layer.silhouette;
        scaled.FillShape(unit(c.r), unit(c.g), unit(c.b), unit(c.a));
    }
    image.DrawOver(scaled, left, top);
}

void PictureBaker::DrawEmoji(Image& image, const PictureDef& def) {
    Image glyph = Glyph(def.emoji, def.name);
    if (def.hue != 0.0f || def.saturation != 1.0f) glyph.AdjustColour(def.hue, def.saturation);
    if (def.flip) glyph.FlipHorizontal();
    float boxW = float(def.width) * def.emojiScale, boxH = float(def.height) * def.emojiScale;
    float k = std::min(boxW / float(glyph.Width()), boxH / float(glyph.Height()));
    int w = std::max(1, int(std::lround(float(glyph.Width()) * k)));
    int h = std::max(1, int(std::lround(float(glyph.Height()) * k)));
    Image scaled = glyph.Resized(w, h);
    int left = (def.width - w) / 2;
    // A positive offset moves the emoji down: at height 200, a glyph 100 high with offset 0.1
    // starts at 50 + 20 = 70.
    int top = int(std::lround((float(def.height) - float(h)) / 2 + def.emojiOffsetY * float(def.height)));
    image.DrawOver(scaled, left, top);
}

}  // namespace kp::bake
