// album: a sticker button of the painting panel: its picture becomes a new sticker.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class StickerClicked : public Behaviour {
    KP_CLASS(StickerClicked)
public:
    static constexpr const char* kHolderPath = "Canvas/Paint/PaintPanel/StickersHolder";

    // Asks the sticker controller of the holder at kHolderPath for a sticker of this button's
    // picture; without the holder or its controller nothing is added.
    void StickerClick();
};

}  // namespace kp
