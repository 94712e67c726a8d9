// trace: the tracing board over a painting panel's canvas. It lays a picture's paper, band and
// outline on the canvas, follows one finger along the strokes (the traced part fills in the
// chosen colour), moves the marker to where the finger goes next, and once every stroke is
// traced gives the canvas back to the panel for colouring with its fill. It sits on the panel's
// canvas element with its PaintSurface: the panel ignores presses while the board traces.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"
#include "kit/trace/TraceArt.h"
#include "kit/trace/Tracer.h"

namespace kp {
class AudioSource;
class RawImage;
}  // namespace kp

namespace kp::paint {
class PaintPanel;
}

namespace kp::trace {

class TraceBoard : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KP_CLASS(TraceBoard)
public:
    Ref<paint::PaintPanel> panel;  // its canvas shows the picture; it colours it afterwards
    Ref<GameObject> marker;        // sits where the finger goes next
    Ref<AudioSource> audio;
    ClipPtr strokeClip, doneClip, offClip;
    TraceLook look;
    float tolerance = 44.f;  // pixels from the middle of the path
    // Told once, when the last stroke is traced, with the stars earned.
    std::function<void(int stars)> onTraced;

    // Puts a picture on the board (its strokes in canvas pixels) and starts tracing it.
    void Load(std::vector<TraceStroke> strokes);
    bool tracing() const { return tracer_ && !tracer_->done(); }
    bool traced() const { return tracer_ && tracer_->done(); }
    const Tracer* tracer() const { return tracer_ ? &*tracer_ : nullptr; }
    int stars() const { return stars_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow(Vector2 screen);
    void Paint(const std::vector<Tracer::Stretch>& stretches);
    void PlaceMarker();
    void Finish();
    void Play(const ClipPtr& clip);

    std::optional<Tracer> tracer_;
    int finger_ = 0;
    bool holding_ = false;
    int stars_ = 0;
    int paintStroke_ = -1;  // where the open tracing paint stands
    float paintAt_ = 0.f;
    std::uint32_t paintColor_ = 0;
};

}  // namespace kp::trace
