/*
 * Start schedules LoadScene through Invoke by its name, so the string must follow any renaming of
 * the method.
 */
#include "shell/Logo.h"

#include "engine/core/World.h"

namespace kp {

const ClassInfo& Logo::StaticClass() {
    static const ClassInfo info("Logo", {KP_OP(Logo, LoadScene)});
    return info;
}

void Logo::Start() { Invoke("LoadScene", sleepTime); }

void Logo::LoadScene() {
    if (nextSceneName.empty()) return;
    gameObject()->world().scenes().LoadScene(nextSceneName);
}

}  // namespace kp
