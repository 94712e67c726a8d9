// fireworks: one firework effect, a template the object pool hands out: on every launch it
// takes a random palette, sends its rocket up to the burst point and, once played, goes back
// to the pool (an inactive copy is a free one).
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class ParticleSystem;

class Firework_Effect : public Behaviour {
    KP_CLASS(Firework_Effect)
public:
    float length = 2.5f;                       // seconds from launch until it goes back to the pool
    std::vector<std::vector<Color>> palettes;  // one is drawn for every launch
    std::vector<Ref<ParticleSystem>> tinted;   // the systems that take the drawn palette
    Ref<ParticleSystem> rocket;                // its trail rises to the burst point, if set
    float rise = 0.f;                          // seconds the rocket takes
    float riseFrom = 0.f;                      // world units below the burst point it starts

    // Effects on the screen now, in every scene.
    static int Live();

    // Back to the pool.
    void Return();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaceRocket();
    static RunStatic<int> live_;
    double launchedAt_ = 0.0;
    bool risen_ = false;
};

}  // namespace kp
