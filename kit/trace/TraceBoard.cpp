/*
 * Connects a finger, a Tracer and the painting canvas. Load draws the sheet, locks the panel's
 * input and creates the tracer; pointer events and Update then pass positions to Follow, which
 * moves the tracer and has Paint colour the stretches it reports. When the tracer is done, Finish
 * opens the canvas for colouring and reports the stars. `holding_` and `finger_` tie all of this
 * to one pointer.
 */
#include "kit/trace/TraceBoard.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "kit/paint/PaintPanel.h"

namespace kp::trace {
namespace {
// The canvas's own finger for the tracing paint, apart from every real pointer id.
constexpr int kTracePaint = -1000;
// The traced part is painted in steps this long, so that it follows the curves.
constexpr float kPaintStep = 4.f;
}  // namespace

const ClassInfo& TraceBoard::StaticClass() {
    static const ClassInfo info("TraceBoard");
    return info;
}

void TraceBoard::Play(const ClipPtr& clip) {
    if (AudioSource* source = audio.get(); source && clip) source->PlayOneShot(clip);
}

// Without a panel nothing changes, and any earlier picture stays loaded. The sheet is made at the
// canvas's size, and must be made before the strokes are moved into the tracer.
void TraceBoard::Load(std::vector<TraceStroke> strokes) {
    paint::PaintPanel* p = panel.get();
    if (!p) {
        Debug::Log("TraceBoard: no painting panel to trace on");
        return;
    }
    paint::PaintCanvas& canvas = p->canvas();
    TraceSheet sheet = MakeSheet(strokes, canvas.width(), canvas.height(), look);
    canvas.Load(*sheet.paper);
    canvas.SetWalls(sheet.outline);
    canvas.SetStrokeMask(sheet.band);
    if (RawImage* art = p->lineArt.get()) art->texture = sheet.outline;
    p->inputEnabled = false;
    tracer_.emplace(std::move(strokes), tolerance);
    stars_ = 0;
    holding_ = false;
    PlaceMarker();
    // The tracer drops strokes without length, so a picture may be done before it starts. Finish
    // then runs inside this call, and `onTraced` has to be set beforehand to hear of it.
    if (tracer_->done()) Finish();
}

void TraceBoard::PlaceMarker() {
    GameObject* m = marker.get();
    paint::PaintPanel* p = panel.get();
    if (!m || !p) return;
    m->SetActive(tracing());
    if (!tracing()) return;
    // The marker shares the canvas's parent and middle: canvas pixels, y up from the middle.
    const Vector2 here = tracer_->Here();
    // Canvas y runs down and the anchored position runs up, hence the swapped subtraction. On an
    // 800 x 600 panel, canvas point (100, 50) becomes (-300, 250).
    if (RectTransform* rt = m->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(
            {std::round(here.x - float(p->width) * 0.5f), std::round(float(p->height) * 0.5f - here.y)});
}

void TraceBoard::OnPointerDown(PointerEventData& eventData) {
    paint::PaintPanel* p = panel.get();
    if (!tracing() || holding_ || !p) return;
    // One finger traces; the others are ignored until it lets go.
    holding_ = true;
    finger_ = eventData.pointerId;
    // The finger is held even when it lands away from the path; a later Move can pick up the
    // tracing once it comes near.
    tracer_->Begin(p->CanvasPoint(eventData.position));
}

void TraceBoard::OnPointerUp(PointerEventData& eventData) {
    if (!holding_ || eventData.pointerId != finger_) return;
    // The release position is followed before letting go, so the last bit of movement since the
    // previous Update still counts.
    Follow(eventData.position);
    holding_ = false;
    if (tracer_) tracer_->End();
    if (paint::PaintPanel* p = panel.get()) p->canvas().EndStroke(kTracePaint);
}

void TraceBoard::Update() {
    if (!holding_) return;
    EventSystem* events = EventSystem::current();
    const PointerEventData* d = events ? events->pointerData(finger_) : nullptr;
    // Covers a finger that vanished or lifted without OnPointerUp reaching the board. No last
    // position is followed here.
    if (!d || !d->pressed) {
        holding_ = false;
        if (tracer_) tracer_->End();
        if (paint::PaintPanel* p = panel.get()) p->canvas().EndStroke(kTracePaint);
        return;
    }
    Follow(d->position);
}

void TraceBoard::OnDisable() {
    holding_ = false;
    if (tracer_) tracer_->End();
}

void TraceBoard::Follow(Vector2 screen) {
    paint::PaintPanel* p = panel.get();
    if (!tracing() || !p) return;
    // Both values are read before Move, which may change them. A finished stroke is tested first
    // below, because moving to a next stroke that starts elsewhere also stops the following, and
    // that is no slip.
    const bool wasOn = tracer_->following();
    const int strokeBefore = tracer_->stroke();
    const std::vector<Tracer::Stretch> stretches = tracer_->Move(p->CanvasPoint(screen));
    Paint(stretches);
    if (tracer_->done()) {
        Finish();
        return;
    }
    if (tracer_->stroke() != strokeBefore)
        Play(strokeClip);
    else if (wasOn && !tracer_->following())
        Play(offClip);
    PlaceMarker();
}

void TraceBoard::Paint(const std::vector<Tracer::Stretch>& stretches) {
    paint::PaintPanel* p = panel.get();
    if (!p || stretches.empty()) return;
    paint::PaintCanvas& canvas = p->canvas();
    paint::Brush brush;
    // Two pixels wider than the half band, 30 against 28 by default, so paint reaches the mask's
    // edge and the mask does the cutting.
    brush.radius = look.band * 0.5f + 2.f;
    brush.color = p->color();
    for (const Tracer::Stretch& s : stretches) {
        const TraceStroke& stroke = tracer_->strokes()[std::size_t(s.stroke)];
        // One capsule chain while the finger goes on along a stroke in one colour; the mask
        // keeps the paint inside the band.
        const bool goesOn = canvas.Stroking(kTracePaint) && s.stroke == paintStroke_ &&
                            std::fabs(s.from - paintAt_) < 0.01f && brush.color == paintColor_;
        if (!goesOn) {
            canvas.EndStroke(kTracePaint);
            canvas.BeginStroke(kTracePaint, stroke.At(s.from), brush);
        }
        for (float at = s.from + kPaintStep; at < s.to; at += kPaintStep)
            canvas.ExtendStroke(kTracePaint, stroke.At(at));
        // The loop stops short of the end, so the end is always added: a stretch from 10 to 21
        // extends to 14, 18 and then 21.
        canvas.ExtendStroke(kTracePaint, stroke.At(s.to));
        paintStroke_ = s.stroke;
        paintAt_ = s.to;
        paintColor_ = brush.color;
    }
}

void TraceBoard::Finish() {
    paint::PaintPanel* p = panel.get();
    holding_ = false;
    stars_ = tracer_ ? tracer_->Stars() : 1;
    if (p) {
        paint::PaintCanvas& canvas = p->canvas();
        canvas.EndStroke(kTracePaint);
        // The mask is lifted after the tracing paint has ended, so colouring may go beyond the
        // band.
        canvas.SetStrokeMask(nullptr);
        // The traced picture is where colouring starts: undo goes back no further than it.
        const std::shared_ptr<PixelImage> traced = canvas.image();
        PixelImage copy(traced->width(), traced->height());
        copy.CopyFrom(*traced);
        canvas.Load(copy);
        p->inputEnabled = true;
        p->Fill_tool();
    }
    PlaceMarker();
    Play(doneClip);
    // Called last, when the marker is hidden and the board's state is settled, so the listener may
    // load the next picture from here.
    if (onTraced) onTraced(stars_);
}

}  // namespace kp::trace
