/*
 * Keeps cameras in arrival order; adding one already listed leaves its place unchanged.
 */
#include "engine/input/CameraList.h"

#include <algorithm>

namespace kp {

void CameraList::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void CameraList::Remove(Camera* camera) { std::erase(cameras_, camera); }

}  // namespace kp
