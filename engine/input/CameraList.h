// input: the cameras of one world that are active and enabled, in the order they came on.
#pragma once
#include <vector>

#include "engine/core/World.h"

namespace kp {

class Camera;

class CameraList : public Module {
public:
    explicit CameraList(World&) {}
    void Add(Camera* camera);
    void Remove(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    std::vector<Camera*> cameras_;
};

}  // namespace kp
