/*
 * Runs the runner's pause and leave buttons through the global time scale: Pause sets it to 0,
 * Continue and Exit set it back to 1. Start swaps the stable's music for the ambient sound.
 */
#include "unicorn/GamePlay_control.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "unicorn/StableSound.h"

namespace kp {

RunStatic<Ref<GamePlay_control>> GamePlay_control::Instance;

const ClassInfo& GamePlay_control::StaticClass() {
    using G = GamePlay_control;
    static const ClassInfo info("GamePlay_control",
                                {KP_OP(G, Pause), KP_OP(G, Continue), KP_OP(G, Exit), KP_OP(G, Replay)});
    return info;
}

// Published at creation too: the segments ask for it from their first frame.
void GamePlay_control::Awake() { Instance = Ref<GamePlay_control>(this); }

void GamePlay_control::Start() {
    Instance = Ref<GamePlay_control>(this);
    StableSound::Stop("287_Music");
    StableSound::Open("313_AmbientSound");
}

void GamePlay_control::OnDestroy() {
    // A newer controller may already have taken Instance, so it is cleared only while it still
    // points here.
    if (Instance.get().get() == this) Instance = Ref<GamePlay_control>();
}

void GamePlay_control::Pause() {
    StableSound::Button();
    Time::SetTimeScale(0.f);
    if (Pausepn) Pausepn->SetActive(true);
}

void GamePlay_control::Continue() {
    StableSound::Button();
    Time::SetTimeScale(1.f);
    if (Pausepn) Pausepn->SetActive(false);
}

void GamePlay_control::Exit() {
    StableSound::Button();
    // Exit may be pressed during a pause; the scale is reset first, or the next scene would start
    // frozen.
    Time::SetTimeScale(1.f);
    gameObject()->world().scenes().LoadScene(kBackScene);
}

void GamePlay_control::Replay() { StableSound::Button(); }

}  // namespace kp
