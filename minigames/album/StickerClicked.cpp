/*
 * Turns a press into a new sticker by passing the sprite name of this button's own Image to the
 * sticker controller. The controller is looked up by its path at each press, so the button holds
 * no reference that the scene builder would have to set.
 */
#include "minigames/album/StickerClicked.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "kit/paint/StickerController.h"

namespace kp {

const ClassInfo& StickerClicked::StaticClass() {
    static const ClassInfo info("StickerClicked", {KP_OP(StickerClicked, StickerClick)});
    return info;
}

void StickerClicked::StickerClick() {
    GameObject* holder = gameObject()->world().Find(kHolderPath);
    paint::StickerController* stickers = holder ? holder->GetComponent<paint::StickerController>() : nullptr;
    Image* image = gameObject()->GetComponent<Image>();
    if (!stickers || !image) {
        Debug::Log(std::string("StickerClicked: no sticker controller at ") + kHolderPath + "; nothing added");
        return;
    }
    stickers->CreateSticker(image->sprite);
}

}  // namespace kp
