// paint: the painting panel: a canvas the size of the panel, the brushes (three sizes, a
// palette, the rainbow brush and the eraser), the flood fill, undo and redo, clearing after a
// confirmation, and keeping the drawing as a PNG when the child leaves. Every tool is a
// picture button that calls one operation here and answers with a sound.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "kit/paint/PaintCanvas.h"

namespace kp {
class AudioSource;
class RawImage;
struct PointerEventData;
}  // namespace kp

namespace kp::paint {

class StickerController;

class PaintPanel : public Behaviour {
    KP_CLASS(PaintPanel)
public:
    enum class Tool { Brush, Rainbow, Eraser, Fill };

    // Canvas pixels; the canvas element is sized the same, so nothing is scaled on screen.
    int width = 900;
    int height = 600;
    std::uint32_t paperColor = kPaper;
    std::vector<std::uint32_t> palette;   // the colour buttons, in order
    std::vector<float> brushSizes;        // brush radii in pixels, smallest first
    int thumbWidth = 0, thumbHeight = 0;  // the gallery's thumbnails, made along with a saved PNG

    Ref<RawImage> canvasImage;        // shows the canvas
    Ref<RawImage> lineArt;            // a colouring picture's outline above the paint, or empty
    Ref<StickerController> stickers;  // the live sticker is stamped before the next stroke
    Ref<GameObject> screen;           // what Leave hides
    Ref<GameObject> clearPanel;       // asks before the page is cleared
    // The highlight on the chosen button of each row (one per size, colour and tool).
    std::vector<Ref<GameObject>> sizeMarks, colourMarks, toolMarks;
    Ref<AudioSource> audio;
    ClipPtr pickClip, fillClip, undoClip, clearClip, nopeClip;
    // Off while another toolkit (tracing) owns the pointer on this canvas.
    bool inputEnabled = true;

    // The buttons.
    void Size(int index);
    void Colour(int index);
    void Brush_tool();
    void Rainbow();
    void Eraser();
    void Fill_tool();
    void Undo();
    void Redo();
    void Ask_clear();
    void Clear_yes();
    void Clear_no();
    // A blank page, or a kept drawing by name (an unsaved one comes from memory).
    void New_drawing();
    void Open_drawing(std::string name);
    // Stamps a live sticker, starts saving a changed drawing (DrawingStore::SaveLater: whoever
    // shows the gallery pumps the writes and says when one failed) and hides `screen`.
    void Leave();

    // Pointers on the canvas element.
    void Press(const PointerEventData& pointer);
    void Release(const PointerEventData& pointer);

    PaintCanvas& canvas();
    Tool tool() const { return tool_; }
    std::uint32_t color() const;
    const Brush& brush() const { return brush_; }
    const std::string& drawingName() const { return name_; }
    // A screen point in canvas pixels (y down from the top left).
    Vector2 CanvasPoint(Vector2 screen) const;
    // A screen movement in canvas pixels.
    Vector2 CanvasDelta(Vector2 from, Vector2 to) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Play(const ClipPtr& clip);
    void SetTool(Tool t);
    void ShowMarks();
    void MakeCanvas();

    std::unique_ptr<PaintCanvas> canvas_;
    Tool tool_ = Tool::Brush;
    Brush brush_;
    int size_ = 1;
    int colour_ = 0;
    std::string name_;
};

}  // namespace kp::paint
