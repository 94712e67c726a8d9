#include "shell/LoadingScenesControll.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

const ClassInfo& LoadingScenesControll::StaticClass() {
    static const ClassInfo info("LoadingScenesControll", {KP_OP(LoadingScenesControll, Next)});
    return info;
}

void LoadingScenesControll::OnEnable() { countTime = kCountdown; }

void LoadingScenesControll::Update() {
    countTime -= gameObject()->world().unscaledDeltaTime();
    if (countTime > 0.f) return;
    // Pushed far out so the load is asked for once while the new scene opens.
    countTime = kAfterRequest;
    Next();
}

void LoadingScenesControll::Next() {
    if (NextScenes.empty()) {
        Debug::Log("LoadingScenesControll: NextScenes is empty; staying on the loading screen");
        return;
    }
    gameObject()->world().scenes().LoadScene(NextScenes);
}

}  // namespace kp
