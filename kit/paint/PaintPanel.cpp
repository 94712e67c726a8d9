/*
 * Turns button presses and pointer events into edits of one PaintCanvas, made on first use and
 * shown through a RawImage. The buttons leave their choice in tool_, size_, colour_ and brush_;
 * Press reads these to fill or to begin a stroke under the pointer's id, Update extends that
 * stroke frame by frame, and Release ends it. A live sticker is settled before the drawing changes
 * hands: Press, Redo, Ask_clear and Leave stamp it, while Undo, New_drawing and Open_drawing throw
 * it away. name_ ties the canvas to a kept drawing and is empty for a page not yet saved.
 */
#include "kit/paint/PaintPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "kit/paint/DrawingStore.h"
#include "kit/paint/StickerController.h"

namespace kp::paint {
namespace {

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// An index that matches no mark, such as -1, hides the whole row.
void MarkOne(const std::vector<Ref<GameObject>>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i) SetShown(marks[i], int(i) == chosen);
}

}  // namespace

const ClassInfo& PaintPanel::StaticClass() {
    using P = PaintPanel;
    static const ClassInfo info("PaintPanel", {
                                                  KP_OP(P, Size),
                                                  KP_OP(P, Colour),
                                                  KP_OP(P, Brush_tool),
                                                  KP_OP(P, Rainbow),
                                                  KP_OP(P, Eraser),
                                                  KP_OP(P, Fill_tool),
                                                  KP_OP(P, Undo),
                                                  KP_OP(P, Redo),
                                                  KP_OP(P, Ask_clear),
                                                  KP_OP(P, Clear_yes),
                                                  KP_OP(P, Clear_no),
                                                  KP_OP(P, New_drawing),
                                                  KP_OP(P, Open_drawing),
                                                  KP_OP(P, Leave),
                                              });
    return info;
}

void PaintPanel::Awake() {
    MakeCanvas();
    // color() and the lines below index these lists without asking whether they are empty; an
    // empty palette would also give clamp an upper bound of -1, below its lower one.
    if (palette.empty()) palette.push_back(Argb(0, 0, 0));
    if (brushSizes.empty()) brushSizes.push_back(12.f);
    // size_ starts at 1, the second size; with a single size listed, min(1, 0) brings it to 0.
    size_ = std::min<int>(size_, int(brushSizes.size()) - 1);
    brush_.radius = brushSizes[std::size_t(size_)];
    brush_.color = palette.front();
    ShowMarks();
}

void PaintPanel::MakeCanvas() {
    // Both Awake and canvas() come here, so an operation called before Awake still finds a canvas.
    // Its size is taken at this moment: changing width or height later would make CanvasPoint
    // scale to a size the canvas does not have.
    if (canvas_) return;
    canvas_ = std::make_unique<PaintCanvas>(width, height, paperColor);
    if (RawImage* image = canvasImage.get()) image->texture = canvas_->image();
}

PaintCanvas& PaintPanel::canvas() {
    MakeCanvas();
    return *canvas_;
}

void PaintPanel::Play(const ClipPtr& clip) {
    if (AudioSource* source = audio.get(); source && clip) source->PlayOneShot(clip);
}

std::uint32_t PaintPanel::color() const {
    // Erasing is painting in the paper's colour. colour_ is left alone, so the chosen colour is
    // back as soon as the brush is.
    if (tool_ == Tool::Eraser) return paperColor;
    // The palette is public and may have shrunk since the choice: index 5 in a list now 3 long
    // gives entry 2.
    return palette[std::size_t(std::clamp(colour_, 0, int(palette.size()) - 1))];
}

void PaintPanel::ShowMarks() {
    MarkOne(sizeMarks, size_);
    MarkOne(colourMarks, tool_ == Tool::Rainbow || tool_ == Tool::Eraser ? -1 : colour_);
    // toolMarks must follow the order of the enum: brush, rainbow, eraser, fill.
    MarkOne(toolMarks, int(tool_));
}

// Callers store size_ or colour_ before coming here, because ShowMarks reads them.
void PaintPanel::SetTool(Tool t) {
    tool_ = t;
    ShowMarks();
    Play(pickClip);
}

// ---- the buttons

void PaintPanel::Size(int index) {
    if (index < 0 || std::size_t(index) >= brushSizes.size()) {
        Debug::Log("PaintPanel: there is no brush size " + std::to_string(index));
        return;
    }
    size_ = index;
    brush_.radius = brushSizes[std::size_t(index)];
    // A size is a size of the brush: choosing one while erasing keeps the eraser.
    if (tool_ == Tool::Fill) tool_ = Tool::Brush;
    SetTool(tool_);
}

void PaintPanel::Colour(int index) {
    if (index < 0 || std::size_t(index) >= palette.size()) {
        Debug::Log("PaintPanel: there is no colour " + std::to_string(index));
        return;
    }
    colour_ = index;
    // A colour paints with the brush, or fills when the fill is chosen.
    SetTool(tool_ == Tool::Fill ? Tool::Fill : Tool::Brush);
}

void PaintPanel::Brush_tool() { SetTool(Tool::Brush); }
void PaintPanel::Rainbow() { SetTool(Tool::Rainbow); }
void PaintPanel::Eraser() { SetTool(Tool::Eraser); }
void PaintPanel::Fill_tool() { SetTool(Tool::Fill); }

void PaintPanel::Undo() {
    // A sticker still being placed is the last thing done: undo takes it away.
    if (StickerController* s = stickers.get(); s && s->Discard()) {
        Play(undoClip);
        return;
    }
    Play(canvas().Undo() ? undoClip : nopeClip);
}

void PaintPanel::Redo() {
    if (StickerController* s = stickers.get()) s->Commit();
    Play(canvas().Redo() ? undoClip : nopeClip);
}

void PaintPanel::Ask_clear() {
    if (StickerController* s = stickers.get()) s->Commit();
    // A finger still down has no stroke left to extend, so it cannot go on painting behind the
    // question.
    canvas().EndAllStrokes();
    SetShown(clearPanel, true);
    Play(pickClip);
}

void PaintPanel::Clear_yes() {
    SetShown(clearPanel, false);
    // name_ stays, so a cleared drawing is still saved under its own name; New_drawing is what
    // drops the name.
    Play(canvas().Clear() ? clearClip : nopeClip);
}

void PaintPanel::Clear_no() {
    SetShown(clearPanel, false);
    Play(pickClip);
}

void PaintPanel::New_drawing() {
    if (StickerController* s = stickers.get()) s->Discard();
    canvas().Blank();
    // Without a name the next save asks the store for a new one, and the drawing shown before is
    // not written over.
    name_.clear();
    SetShown(clearPanel, false);
}

void PaintPanel::Open_drawing(std::string name) {
    if (StickerController* s = stickers.get()) s->Discard();
    SetShown(clearPanel, false);
    // Memory is asked first, because the file of a drawing still waiting to be written may be
    // missing or older.
    if (const DrawingStore::Unsaved* u = DrawingStore::FindUnsaved(name)) {
        canvas().Load(*u->pixels);
        name_ = name;
        return;
    }
    // When this gives nothing, New_drawing also clears name_, so what is painted next does not
    // replace the page that could not be read.
    if (std::shared_ptr<PixelImage> drawing = DrawingStore::Load(name, width, height)) {
        canvas().Load(*drawing);
        name_ = name;
        return;
    }
    // Logged by the store; a page that cannot be read opens blank rather than not at all.
    New_drawing();
}

void PaintPanel::Leave() {
    // The sticker and the open strokes have to be in the pixels before changed() is asked and the
    // image is handed over.
    if (StickerController* s = stickers.get()) s->Commit();
    PaintCanvas& c = canvas();
    c.EndAllStrokes();
    SetShown(clearPanel, false);
    // An unchanged drawing is handed over again while the store still holds it unsaved. An empty
    // name has never been given to the store, so it is not looked up.
    const bool unsaved = !name_.empty() && DrawingStore::FindUnsaved(name_);
    if (c.changed() || unsaved) {
        // Named only when there is something to save, so leaving an untouched new page uses up no
        // name.
        if (name_.empty()) name_ = DrawingStore::NextName();
        // Kept in memory at once and written once its PNG is made (DrawingStore::Pump), so
        // that leaving never waits for the encoding and nothing drawn is lost meanwhile.
        DrawingStore::SaveLater(*c.image(), name_, thumbWidth, thumbHeight);
        c.MarkSaved();
    }
    SetShown(screen, false);
}

// ---- the pointer

Vector2 PaintPanel::CanvasPoint(Vector2 screenPoint) const {
    RawImage* image = canvasImage.get();
    RectTransform* rt = image ? image->rectTransform() : nullptr;
    Canvas* ui = image ? image->canvas() : nullptr;
    if (!rt || !ui) return {-1, -1};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Canvas* root = ui->rootCanvas();
    const Vector2 bottomLeft = root->WorldToScreen(corners[0]), topRight = root->WorldToScreen(corners[2]);
    const float w = topRight.x - bottomLeft.x, h = topRight.y - bottomLeft.y;
    // An element without width or height has no scale to divide by; written this way round, the
    // test also catches NaN. The point (-1, -1) lies off the canvas.
    if (!(std::fabs(w) > 0.f) || !(std::fabs(h) > 0.f)) return {-1, -1};
    // The share of the element's extent times the canvas size, with y turned to run down from the
    // top. On an element from (100, 50) to (1900, 1250) over a 900 by 600 canvas, the point (1000,
    // 950) becomes (450, 150). Points outside are not clamped.
    return {(screenPoint.x - bottomLeft.x) / w * float(width), (topRight.y - screenPoint.y) / h * float(height)};
}

// The element's position cancels out in the difference, and when it cannot be measured both points
// are (-1, -1), giving no movement.
Vector2 PaintPanel::CanvasDelta(Vector2 from, Vector2 to) const { return CanvasPoint(to) - CanvasPoint(from); }

void PaintPanel::Press(const PointerEventData& pointer) {
    if (!inputEnabled) return;
    // The sticker being placed stays where it is once the child goes on drawing.
    if (StickerController* s = stickers.get()) s->Commit();
    const Vector2 at = CanvasPoint(pointer.position);
    // A fill is finished within the press and opens no stroke, so Release will find nothing to
    // end.
    if (tool_ == Tool::Fill) {
        Play(canvas().Fill(at, color()) ? fillClip : nopeClip);
        return;
    }
    // brush_ carries the radius set by Size; colour and rainbow depend on the tool, so they are
    // worked out for each press in a copy.
    Brush b = brush_;
    b.color = color();
    b.rainbow = tool_ == Tool::Rainbow;
    canvas().BeginStroke(pointer.pointerId, at, b);
}

void PaintPanel::Release(const PointerEventData& pointer) {
    PaintCanvas& c = canvas();
    if (!c.Stroking(pointer.pointerId)) return;
    // The finger may have moved since the last Update, so the stroke is taken to the lifting point
    // before it ends.
    c.ExtendStroke(pointer.pointerId, CanvasPoint(pointer.position));
    c.EndStroke(pointer.pointerId);
}

void PaintPanel::Update() {
    // Tests canvas_ itself, since canvas() would create one on an idle frame.
    if (!canvas_ || canvas_->strokeCount() == 0) return;
    // Without an event system no finger can be found, and the loop ends every stroke.
    EventSystem* events = EventSystem::current();
    // Each finger's stroke follows it to where it is this frame; a finger gone ends its stroke.
    for (int id : canvas_->StrokeFingers()) {
        const PointerEventData* p = events ? events->pointerData(id) : nullptr;
        if (p && p->pressed)
            canvas_->ExtendStroke(id, CanvasPoint(p->position));
        else
            canvas_->EndStroke(id);
    }
}

void PaintPanel::OnDisable() {
    if (canvas_) canvas_->EndAllStrokes();
}

}  // namespace kp::paint
