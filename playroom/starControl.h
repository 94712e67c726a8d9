// playroom: a star rating popup: four or five stars close it, fewer ask for feedback.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class starControl : public Behaviour {
    KP_CLASS(starControl)
public:
    std::vector<Ref<GameObject>> starObj;
    Ref<GameObject> FeedBack;
    Ref<GameObject> khung;  // the stars' frame
    Ref<GameObject> Par;    // the popup's root

    // `index` is the 0-based pressed star.
    void clickStar(int index);
    void ClosePopUp();

    void Start() override;
};

}  // namespace kp
