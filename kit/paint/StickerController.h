// paint: the stickers of the painting panel. A sticker button's picture becomes a live sticker
// in the middle of the canvas; one finger drags it, two fingers (or the bigger and smaller
// buttons, for a mouse) scale it, and the next stroke, fill, sticker or leaving stamps it
// into the drawing. It sits on the panel's sticker holder, an element over the canvas.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {
class AudioSource;
struct PointerEventData;
}  // namespace kp

namespace kp::paint {

class PaintPanel;

class StickerController : public Behaviour {
    KP_CLASS(StickerController)
public:
    static constexpr float kMinSize = 60.f;
    static constexpr float kMaxSize = 440.f;
    static constexpr float kSizeStep = 1.25f;

    Ref<PaintPanel> panel;
    Ref<GameObject> sizeButtons;  // bigger and smaller, shown while a sticker is live
    Ref<AudioSource> audio;
    ClipPtr placeClip, stampClip, sizeClip;
    float placedSize = 180.f;  // a new sticker's longer side, canvas pixels
    // The pictures of the sticker buttons, read ahead so that the first press does not wait.
    std::vector<std::string> pictures;

    // A new live sticker of the picture `sprite` (its larger bake `sprite`_big when there is
    // one); the live one before is stamped first. Nothing when the picture has no pixels.
    void CreateSticker(std::string sprite);
    void Bigger();
    void Smaller();
    // Stamps the live sticker into the drawing; false when there is none.
    bool Commit();
    // Takes the live sticker away unstamped; false when there is none.
    bool Discard();
    bool live() const { return bool(sticker_); }
    float size() const { return size_; }
    Vector2 centre() const { return centre_; }  // canvas pixels

    // Fingers on the live sticker.
    void Hold(const PointerEventData& pointer);
    void Let_go(const PointerEventData& pointer);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Hand {
        int id;
        Vector2 at;  // screen pixels, last frame
    };
    void Resize(float size);
    void Place();
    void StartPinch();
    void Play(const ClipPtr& clip);

    std::shared_ptr<const PixelImage> source_;
    std::shared_ptr<PixelImage> shown_;
    Ref<GameObject> sticker_;
    float size_ = 0.f;
    Vector2 centre_;
    std::vector<Hand> hands_;
    float pinchDistance_ = 0.f, pinchSize_ = 0.f;
};

// Sits on a live sticker and tells its controller about the fingers on it.
class LiveSticker : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KP_CLASS(LiveSticker)
public:
    Ref<StickerController> controller;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace kp::paint
