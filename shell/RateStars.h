// shell: the five stars of a rate-us panel (the menu's and the baby phone's), held in the
// owners' fields star1 .. star5.
#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kp {

using RateStars = std::array<const Ref<GameObject>*, 5>;

// Shows the first `count` stars (none below 1, all five above 5).
void LightStars(const RateStars& stars, int count);
// Hides all five.
void HideStars(const RateStars& stars);

}  // namespace kp
