/*
 * Keeps at most one picture floating over the canvas, to be moved and scaled before it becomes
 * part of the drawing. CreateSticker fetches source_ and builds an object for it, Resize draws
 * shown_, the copy at the current size, and Place puts the object where Commit would stamp it. The
 * LiveSticker on that object reports fingers to Hold and Let_go, which keep hands_, and Update
 * turns their movement into a new centre_ and size. A set sticker_ is what counts as live; Commit
 * ends in Discard, which resets it.
 */
#include "kit/paint/StickerController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "kit/paint/PaintCanvas.h"
#include "kit/paint/PaintPanel.h"
#include "kit/paint/PicturePixels.h"

namespace kp::paint {

const ClassInfo& StickerController::StaticClass() {
    using S = StickerController;
    static const ClassInfo info("StickerController", {
                                                         KP_OP(S, CreateSticker),
                                                         KP_OP(S, Bigger),
                                                         KP_OP(S, Smaller),
                                                         kp::Op("Commit", &S::Commit),
                                                         kp::Op("Discard", &S::Discard),
                                                     });
    return info;
}

const ClassInfo& LiveSticker::StaticClass() {
    static const ClassInfo info("LiveSticker");
    return info;
}

void LiveSticker::OnPointerDown(PointerEventData& eventData) {
    if (StickerController* c = controller.get()) c->Hold(eventData);
}

void LiveSticker::OnPointerUp(PointerEventData& eventData) {
    if (StickerController* c = controller.get()) c->Let_go(eventData);
}

void StickerController::Start() { PicturePixels::Preload(pictures); }

void StickerController::Play(const ClipPtr& clip) {
    if (AudioSource* source = audio.get(); source && clip) source->PlayOneShot(clip);
}

void StickerController::CreateSticker(std::string sprite) {
    PaintPanel* p = panel.get();
    if (!p) {
        Debug::Log("StickerController: no painting panel to put a sticker on");
        return;
    }
    std::shared_ptr<const PixelImage> pixels = PicturePixels::Get(sprite + "_big");
    if (!pixels) pixels = PicturePixels::Get(sprite);
    // An empty picture is refused here because Resize divides by the longer side.
    if (!pixels || pixels->width() == 0 || pixels->height() == 0) {
        Debug::Log("StickerController: the sticker \"" + sprite + "\" has no pixels; nothing added");
        return;
    }
    // Comes after the checks, so a failed request leaves the earlier sticker live, and before the
    // assignments, because it resets source_ and sticker_.
    Commit();
    source_ = std::move(pixels);
    centre_ = {float(p->width) * 0.5f, float(p->height) * 0.5f};
    GameObject* g = gameObject()->world().CreateObject("Sticker", transform());
    g->AddComponent<RectTransform>();
    g->AddComponent<RawImage>();
    g->AddComponent<LiveSticker>()->controller = Ref<StickerController>(this);
    sticker_ = g;
    hands_.clear();
    size_ = 0.f;
    // Draws and places in one go, so source_, centre_ and sticker_ must be set by now. shown_ is
    // null here, which makes Resize draw whatever the size.
    Resize(placedSize);
    if (sizeButtons) sizeButtons->SetActive(true);
    Play(placeClip);
}

void StickerController::Resize(float size) {
    if (!source_ || !sticker_) return;
    size = std::clamp(size, kMinSize, kMaxSize);
    // Redrawn only for a visible change: a pinch moves by fractions of a pixel every frame.
    if (shown_ && std::fabs(size - size_) < 2.f) return;
    size_ = size;
    const float longer = float(std::max(source_->width(), source_->height()));
    // Scaled from source_ each time, not from the last copy, so repeated resizing does not pile up
    // losses. A 300 by 150 picture at size 180 is scaled by 0.6 to 180 by 90.
    shown_ = ScaledPicture(*source_, size / longer);
    sticker_->GetComponent<RawImage>()->texture = shown_;
    Place();
}

void StickerController::Place() {
    PaintPanel* p = panel.get();
    if (!p || !sticker_ || !shown_) return;
    // With its middle held on the canvas, a sticker cannot be dragged out of reach.
    centre_.x = std::clamp(centre_.x, 0.f, float(p->width));
    centre_.y = std::clamp(centre_.y, 0.f, float(p->height));
    // The holder lies over the canvas at its size: its units are canvas pixels, y up from its middle.
    const Vector2 local{
        std::round(centre_.x - float(shown_->width()) * 0.5f) + float(shown_->width()) * 0.5f - float(p->width) * 0.5f,
        float(p->height) * 0.5f - std::round(centre_.y - float(shown_->height()) * 0.5f) -
            float(shown_->height()) * 0.5f};
    // local is built from the same rounded left and top that Commit stamps at, so the picture does
    // not shift when stamped. On a canvas 900 wide, a sticker 181 wide centred at 450 has its left
    // edge at round(359.5) = 360 and so sits at x = 0.5.
    sticker_->GetComponent<RectTransform>()->SetCentred(local, {float(shown_->width()), float(shown_->height())});
}

void StickerController::Bigger() {
    if (!live()) return;
    // From 180 the steps are 225, 281.25, about 351.6 and 439.5; the next is clamped to 440, too
    // small a change for Resize to redraw.
    Resize(size_ * kSizeStep);
    Play(sizeClip);
}

void StickerController::Smaller() {
    if (!live()) return;
    Resize(size_ / kSizeStep);
    Play(sizeClip);
}

bool StickerController::Commit() {
    if (!sticker_) return false;
    PaintPanel* p = panel.get();
    // Without a panel there is nothing to stamp into, and the sticker is simply taken away.
    if (p && shown_) {
        const int left = int(std::round(centre_.x - float(shown_->width()) * 0.5f));
        const int top = int(std::round(centre_.y - float(shown_->height()) * 0.5f));
        p->canvas().Stamp(*shown_, left, top);
    }
    Play(stampClip);
    return Discard();
}

bool StickerController::Discard() {
    if (!sticker_) return false;
    Destroy(sticker_.get());
    sticker_ = nullptr;
    shown_ = nullptr;
    source_ = nullptr;
    hands_.clear();
    if (sizeButtons) sizeButtons->SetActive(false);
    return true;
}

// The sticker stays live, but old finger positions must not move it later.
void StickerController::OnDisable() { hands_.clear(); }

// ---- fingers

void StickerController::StartPinch() {
    // Sets the distance and size that a pinch is measured from. It has to run again whenever
    // hands_ changes, or the size would jump; with fewer than two hands the old values stay, and
    // Update does not use them.
    if (hands_.size() < 2) return;
    pinchDistance_ = Vector2::Distance(hands_[0].at, hands_[1].at);
    pinchSize_ = size_;
}

void StickerController::Hold(const PointerEventData& pointer) {
    // Two hands are enough for a pinch; a third finger is ignored.
    if (!live() || hands_.size() >= 2) return;
    for (const Hand& h : hands_)
        if (h.id == pointer.pointerId) return;
    hands_.push_back({pointer.pointerId, pointer.position});
    StartPinch();
}

void StickerController::Let_go(const PointerEventData& pointer) {
    hands_.erase(std::remove_if(hands_.begin(), hands_.end(), [&](const Hand& h) { return h.id == pointer.pointerId; }),
                 hands_.end());
    StartPinch();
}

void StickerController::Update() {
    PaintPanel* p = panel.get();
    if (!live() || hands_.empty() || !p) return;
    EventSystem* events = EventSystem::current();
    const std::size_t before = hands_.size();
    std::vector<Hand> moved;
    for (const Hand& h : hands_) {
        const PointerEventData* d = events ? events->pointerData(h.id) : nullptr;
        if (d && d->pressed) moved.push_back({h.id, d->position});
    }
    // When a finger has gone, this frame only takes the new positions. Hands at x 100 and 300 have
    // their middle at 200, and comparing that with the one hand left would throw the sticker 100
    // pixels aside. Returning also keeps an empty list from the division below.
    if (moved.size() != before) {
        hands_ = moved;
        StartPinch();
        return;
    }
    // Both hands move the middle; two hands also scale by how far apart they are now.
    Vector2 was{}, now{};
    for (std::size_t i = 0; i < moved.size(); ++i) was += hands_[i].at, now += moved[i].at;
    was = was / float(moved.size());
    now = now / float(moved.size());
    centre_ += p->CanvasDelta(was, now);
    hands_ = moved;
    // Measured from the start of the pinch, so changes too small for Resize to redraw still add
    // up: begun at size 180 with the hands 200 apart, it gives 270 at 300 apart. Hands that began
    // almost together give no usable ratio.
    if (hands_.size() == 2 && pinchDistance_ > 1.f)
        Resize(pinchSize_ * Vector2::Distance(hands_[0].at, hands_[1].at) / pinchDistance_);
    // Resize returns early when the size hardly changes, so a plain drag needs its own placing.
    Place();
}

}  // namespace kp::paint
