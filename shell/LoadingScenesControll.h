// shell: a loading screen that counts 5 seconds of real time (it runs while the game is paused)
// and then opens the scene named in NextScenes, once: the count then starts again from 150 s.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class LoadingScenesControll : public Behaviour {
    KP_CLASS(LoadingScenesControll)
public:
    static constexpr float kCountdown = 5.f;
    static constexpr float kAfterRequest = 150.f;

    std::string NextScenes;  // set by whoever shows the screen

    // Opens NextScenes at once.
    void Next();

    void OnEnable() override;
    void Update() override;

private:
    float countTime = kCountdown;
};

}  // namespace kp
