// render: the draw list each frame produces (sprites, shapes, text, lines, particles), the
// interface its backends implement; RenderModule builds it from the world's Drawables.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kp {

class PixelImage;

enum class DrawKind : std::uint8_t {
    Sprite,  // a picture of the atlas by name, stretched over rect
    Box,     // a filled rectangle
    Circle,  // a filled ellipse inside rect
    Text,    // text laid out inside rect
    Line,    // a polyline through points
    Pixels,  // a picture painted on the CPU (pixels), stretched over rect
};

enum class TextAnchor : std::uint8_t { Left, Centre, Right };

// One thing to draw. Positions are screen pixels of the game's screen (Screen::width() by
// Screen::height()), (0, 0) at the bottom left, y up, as everywhere else in the engine; the
// backend scales the screen to its window.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    std::string sprite;    // Sprite: picture name
    Rect rect;             // Sprite, Box, Circle, Text: the area covered before rotation
    float rotation = 0.f;  // degrees, counter-clockwise around the centre of rect
    Color color{1, 1, 1, 1};
    float fillAmount = 1.f;  // Sprite: the share shown, from the left edge
    // Sprite: where the shown share starts (0 the left edge, up to fillAmount); the shown part
    // keeps its place in rect, so two items can draw the two pieces of a wrapped picture.
    float fillFrom = 0.f;
    bool flipX = false, flipY = false;
    std::string text;       // Text: UTF-8
    float fontSize = 32.f;  // Text: pixel height of a line
    bool bold = false;      // Text: the bold face
    TextAnchor anchor = TextAnchor::Centre;
    std::vector<Vector2> points;               // Line
    float width = 1.f;                         // Line: thickness in pixels
    std::shared_ptr<const PixelImage> pixels;  // Pixels: the picture, kept alive while drawn
    // Drawing order: lower layer first; within a layer, lower order first; ties keep the
    // order of Add. World sprites use layer = sorting layer, order = order in layer; canvases
    // sit above the world by their sort order (see DrawLayer).
    int layer = 0;
    int order = 0;
    std::string source;  // path of the object that produced the item, for tests and tools
};

namespace DrawLayer {
// Screen-overlay canvases draw above every world layer; camera canvases draw with the world.
inline constexpr int kOverlayBase = 1 << 20;
// World renderers (sprites, shapes, lines) put their sorting layer's value in `layer` and
// their order in layer in `order`. Sorting-layer values are small (see SortingLayers), far
// below kOverlayBase, so every overlay canvas draws above every world item.
inline constexpr int kWorldMax = kOverlayBase - 1;
}  // namespace DrawLayer

class DrawList {
public:
    void Clear();
    // Appends a finished item; it takes the place of a spare one, so the spare storage stays
    // bounded by the largest frame however items are added.
    void Add(DrawItem item) { Emplace() = std::move(item); }
    // A default item appended to the list. It reuses the strings and points of items of
    // earlier frames, so a steady frame allocates nothing per item.
    DrawItem& Emplace();
    // Drops the newest item (one emplaced and then found to draw nothing), keeping its storage.
    void PopBack();
    // Items the list keeps storage for, in use and spare: at most the largest frame seen.
    std::size_t HeldItems() const { return items_.size() + spare_.size(); }
    // Stable sort by (layer, order).
    void Sort();
    const std::vector<DrawItem>& items() const { return items_; }
    std::vector<DrawItem>& items() { return items_; }
    // Items whose source path is `path`, in list order.
    std::vector<const DrawItem*> From(const std::string& path) const;

private:
    std::vector<DrawItem> items_;
    std::vector<DrawItem> spare_;  // cleared items kept for their storage
    struct SortKey {
        int layer, order;
        std::uint32_t index;
    };
    std::vector<SortKey> keys_;     // reused by Sort
    std::vector<DrawItem> sorted_;  // reused by Sort
};

// Draws a finished, sorted list. The desktop app's SDL renderer and the tests' recorder
// implement it.
class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    virtual void Draw(const DrawList& list, Color clear) = 0;
};

}  // namespace kp
