/*
 * Takes a dropped piece whose name matches strID and detects the win once OptionPieces has no
 * children left. OnDrop makes its checks before it changes anything, so a refused piece keeps its
 * parent and JointImgDragHandler sends it back to its start.
 */
#include "minigames/puzzle/JointImgSlot.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "minigames/puzzle/JointImgDragHandler.h"
#include "minigames/puzzle/JointImgGL.h"
#include "shell/AdManager.h"
#include "shell/Audio_Controller.h"

namespace kp {
namespace {

constexpr int kWinPlacement = 0;
constexpr float kWinDelay = 1.f;

void PlaySound(const char* key) {
    if (Audio_Controller* sounds = Audio_Controller::Instance.get().get()) sounds->PlayOneShot(key);
}

void StopTakingPointers(GameObject& g) {
    if (Image* image = g.GetComponent<Image>()) image->raycastTarget = false;
}

}  // namespace

const ClassInfo& JointImgSlot::StaticClass() {
    static const ClassInfo info("JointImgSlot", {KP_OP(JointImgSlot, Win)});
    return info;
}

GameObject* JointImgSlot::item() const {
    const Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

void JointImgSlot::OnDrop(PointerEventData& eventData) {
    GameObject* piece = JointImgDragHandler::itemBegineDrag.get().get();
    // Only the finger that holds the dragged piece drops it; another finger's drag carries nothing.
    if (!piece || eventData.pointerDrag.get() != piece) return;
    // One piece per slot: any child at all makes it taken.
    if (item()) return;
    if (piece->name != strID) return;
    PlaySound("success");
    StopTakingPointers(*gameObject());
    StopTakingPointers(*piece);
    // The new parent is what marks the piece as placed: EndDrag sees it differ from the start and
    // leaves the piece here.
    piece->transform()->SetParent(transform());
    piece->transform()->SetLocalPosition({0, 0, 0});
    GameObject* pieces = OptionPieces.get();
    if (!pieces) {
        Debug::Log("JointImgSlot " + gameObject()->name + ": no OptionPieces to count the pieces left in");
        return;
    }
    // Must follow SetParent, which takes the piece out of the count: the last one brings it from 1
    // to 0.
    if (pieces->transform()->childCount() > 0) return;
    if (JointImgGL* game = JointImgGL::Instance.get().get()) game->win();
    Debug::Log("You Won ");
    PlaySound("good");
    // The solved flag is already stored by now; only the panel and the ad wait.
    Invoke("Win", kWinDelay);
}

void JointImgSlot::Win() {
    if (JointImgGL* game = JointImgGL::Instance.get().get()) {
        if (game->pn_win) game->pn_win->SetActive(true);
    }
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kWinPlacement);
}

}  // namespace kp
