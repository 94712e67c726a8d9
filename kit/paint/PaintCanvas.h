// paint: the pixels of a drawing and everything a child does to them: smooth strokes (one per
// finger), a scanline flood fill, sticker stamps, clearing, and undo/redo of whole steps.
// Pure CPU work on a PixelImage, no scene objects: the painting panel drives it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace kp::paint {

inline constexpr std::uint32_t kPaper = Argb(255, 255, 255);

struct Brush {
    float radius = 12.f;  // pixels
    std::uint32_t color = Argb(0, 0, 0);
    bool rainbow = false;  // the colour walks round the colour wheel along the stroke
};

class PaintCanvas {
public:
    // Undo keeps this many steps (at least 20) and this many bytes of them, oldest dropped first.
    static constexpr std::size_t kUndoSteps = 30;
    static constexpr std::size_t kUndoBytes = std::size_t{64} << 20;
    // At most this many fingers paint at once; more are ignored.
    static constexpr std::size_t kMaxStrokes = 5;
    // A fill takes pixels this close (per channel) to the one pressed on.
    static constexpr int kFillTolerance = 40;

    PaintCanvas(int width, int height, std::uint32_t paper = kPaper);

    int width() const { return image_->width(); }
    int height() const { return image_->height(); }
    // What the screen shows; every change marks its pixels changed.
    const std::shared_ptr<PixelImage>& image() const { return image_; }
    std::uint32_t paper() const { return paper_; }

    // Line art drawn above the paint (a colouring picture's outline), the same size as the
    // canvas: a fill stops at its opaque pixels. Null for none.
    void SetWalls(std::shared_ptr<const PixelImage> walls);
    // Only pixels whose mask byte is set take paint (the band a tracing fills); null for all.
    void SetStrokeMask(std::shared_ptr<const std::vector<std::uint8_t>> mask);

    // Positions are canvas pixels, (0, 0) at the top left. A stroke paints a dot where it
    // begins and a continuous capsule between every two samples, however far apart.
    bool BeginStroke(int finger, Vector2 at, const Brush& brush);
    void ExtendStroke(int finger, Vector2 to);
    // Ends the stroke and keeps it as one undo step (nothing when it changed no pixel).
    void EndStroke(int finger);
    void EndAllStrokes();
    bool Stroking(int finger) const { return strokes_.count(finger) != 0; }
    std::size_t strokeCount() const { return strokes_.size(); }
    std::vector<int> StrokeFingers() const;

    // Fills the area of like colour around `at` with `color`; false when there is nothing to
    // fill (outside, on line art, or the area has that colour already).
    bool Fill(Vector2 at, std::uint32_t color);
    // Blends `picture` (a sticker at the size it is shown) over the canvas, its top left
    // corner at canvas pixel (left, top); false when none of it lands on the canvas.
    bool Stamp(const PixelImage& picture, int left, int top);
    // Paper everywhere (an undo step); false when it is blank already.
    bool Clear();
    // A blank page of paper; forgets undo.
    void Blank();
    // Replaces the whole drawing (a reopened one); forgets undo. False on another size.
    bool Load(const PixelImage& drawing);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t undoBytes() const;

    // Changed since Load, construction or MarkSaved.
    bool changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }

private:
    // The pixels of a rectangle before and after a step, run-length packed.
    // A rectangle's pixels, run-length packed: on the undo list as they were before the step,
    // on the redo list as they were after it. The other side is always the pixels there now,
    // so it is packed only when the step is undone or redone.
    struct Step {
        PixelRect rect;
        std::vector<std::uint32_t> pixels;
        std::size_t Bytes() const { return pixels.size() * 4; }
    };
    struct Stroke {
        Brush brush;
        Vector2 last;
        float travelled = 0.f;
        PixelRect touched;
        // Canvas-sized, zeroed by the system (calloc): only the pages a stroke touches take
        // memory, and they are given back when it ends.
        struct Free {
            void operator()(void* p) const;
        };
        std::unique_ptr<std::uint8_t[], Free> coverage;  // 0..255 per pixel, the stroke's own
        std::unique_ptr<std::uint32_t[], Free> base;     // the pixel before this stroke first covered it
    };

    void Segment(Stroke& s, Vector2 a, Vector2 b);
    std::uint32_t StrokeColor(const Stroke& s) const;
    std::vector<std::uint32_t> Pack(const PixelRect& r) const;
    void Unpack(const PixelRect& r, const std::vector<std::uint32_t>& packed);
    void Push(Step step);
    // A step from `before` (the rect's old pixels, unpacked) to the pixels now.
    void PushChange(const PixelRect& r, const std::vector<std::uint32_t>& beforePixels);
    bool Wall(int x, int y) const;
    std::unique_ptr<Stroke> NewStroke();

    std::shared_ptr<PixelImage> image_;
    std::uint32_t paper_;
    std::shared_ptr<const PixelImage> walls_;
    std::shared_ptr<const std::vector<std::uint8_t>> mask_;
    std::map<int, std::unique_ptr<Stroke>> strokes_;
    std::vector<Step> undo_, redo_;
    std::vector<std::uint8_t> seen_;  // the fill's visited pixels, kept for the next fill
    bool changed_ = false;
};

// `picture` resampled (bilinear, in premultiplied colour so that see-through edges do not
// darken) to `scale` times its size, at least one pixel a side.
std::shared_ptr<PixelImage> ScaledPicture(const PixelImage& picture, float scale);
// The colour wheel: hue in degrees, full saturation, a bright value.
std::uint32_t HueColor(float degrees);
// Straight-alpha `over` on `under`.
std::uint32_t BlendOver(std::uint32_t under, std::uint32_t over);

}  // namespace kp::paint
