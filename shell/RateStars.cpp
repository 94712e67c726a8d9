/*
 * Switches stars through pointers to the owners' fields, skipping empty ones; LightStars hides
 * none, so 5 followed by 3 leaves five lit.
 */
#include "shell/RateStars.h"

#include <cstddef>

namespace kp {

void LightStars(const RateStars& stars, int count) {
    for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < count; ++i)
        if (*stars[i]) (*stars[i])->SetActive(true);
}

void HideStars(const RateStars& stars) {
    for (const Ref<GameObject>* star : stars)
        if (*star) (*star)->SetActive(false);
}

}  // namespace kp
