// puzzle: the place of one piece on a puzzle picture; it takes only its own piece, and the
// last piece placed wins the picture.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class JointImgSlot : public Behaviour, public IDropHandler {
    KP_CLASS(JointImgSlot)
public:
    std::string strID;             // name of the piece that belongs here
    Ref<GameObject> OptionPieces;  // holds the pieces not placed yet

    // The placed piece (the first child), or null.
    GameObject* item() const;
    // Shows the win panel and the win interstitial.
    void Win();

    void OnDrop(PointerEventData& eventData) override;
};

}  // namespace kp
