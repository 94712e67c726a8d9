/*
 * Drives a star rating popup: Start hides the stars, and a press lights them up to the pressed
 * one, then either destroys the popup or swaps the star frame for the feedback object.
 */
#include "playroom/starControl.h"

#include "engine/core/GameObject.h"

namespace kp {

const ClassInfo& starControl::StaticClass() {
    static const ClassInfo info("starControl", {
                                                   KP_OP(starControl, clickStar),
                                                   KP_OP(starControl, ClosePopUp),
                                               });
    return info;
}

void starControl::Start() {
    for (auto& star : starObj)
        if (star) star->SetActive(false);
}

void starControl::clickStar(int index) {
    // With index 2, stars 0 to 2 turn on and later ones off, so a lower second press also clears
    // stars lit before.
    for (std::size_t j = 0; j < starObj.size(); ++j)
        if (starObj[j]) starObj[j]->SetActive(static_cast<int>(j) <= index);
    if (index == 3 || index == 4) {
        ClosePopUp();
        return;
    }
    if (index >= 0 && index <= 2) {
        if (FeedBack) FeedBack->SetActive(true);
        if (khung) khung->SetActive(false);
    }
}

void starControl::ClosePopUp() {
    if (Par) Object::Destroy(Par.get());
}

}  // namespace kp
