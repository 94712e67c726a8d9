// fireworks: the sky darkens while fireworks burst, so that they read, and turns back to dusk
// when the last one has faded.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Camera;
class SpriteRenderer;

class Night_Sky : public Behaviour {
    KP_CLASS(Night_Sky)
public:
    Ref<Camera> sky;  // its background colour is the sky
    Color dusk{0.22f, 0.25f, 0.52f, 1.f};
    Color night{0.03f, 0.03f, 0.12f, 1.f};
    std::vector<Ref<SpriteRenderer>> stars;  // come out as the sky darkens
    float darkenSeconds = 0.4f;
    float lightenSeconds = 3.f;

    // 0 at dusk, 1 at night.
    float darkness() const { return darkness_; }

    void OnEnable() override;
    void Update() override;

private:
    void Paint();
    float darkness_ = 0.f;
};

}  // namespace kp
