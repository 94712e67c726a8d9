// shell: a splash that opens a named scene after a delay; an empty name keeps it on screen.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Logo : public Behaviour {
    KP_CLASS(Logo)
public:
    float sleepTime = 5.f;      // seconds before the scene change
    std::string nextSceneName;  // empty: stay

    // Opens nextSceneName unless it is empty.
    void LoadScene();

    void Start() override;
};

}  // namespace kp
