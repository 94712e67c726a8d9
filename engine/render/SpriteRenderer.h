#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"

namespace kp {

// A picture of the atlas in the world, centred on its object, at the object's world position,
// z rotation and scale. Its native size is the picture's pixels / 100 world units, or `size`
// when that is set. Draws through the main camera into the sorting layer's value (item
// layer) and sortingOrder (item order).
class SpriteRenderer : public Behaviour, public Drawable {
    KP_CLASS(SpriteRenderer)
public:
    std::string sprite;  // picture name; empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayerID = 0;  // see SortingLayer
    int sortingOrder = 0;
    Vector2 size{};  // world units; zero means the picture's native size
    // The picture as a repeating texture shifted along its own x axis by this share of its
    // width: what lies at the left edge is the picture from that share on, and its beginning
    // follows at the right. Growing offsets scroll it to the left.
    float textureOffsetX = 0.f;

    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetFlipX(bool on) { flipX = on; }
    void SetFlipY(bool on) { flipY = on; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    std::string sortingLayerName() const;
    // An unknown name is logged and selects the default layer.
    void SetSortingLayerName(std::string name);

    // World units before the object's scale: `size` if set, else the picture's native size.
    Vector2 drawSize() const;
    // The world box the sprite covers (axis-aligned, rotation included); empty at the
    // object's position when there is nothing to draw.
    Bounds bounds() const;

    void Draw(DrawContext& context) override;

private:
    bool reportedLayer_ = false;
};

}  // namespace kp
