/*
 * Runs the tracing screen's state through its panels and the global time scale: a pause, win or
 * loss sets the scale to 0 and shows a panel, and Resume, TraceGame::CloseWin or the Start of the
 * next scene's manager sets it back to 1. The win comes from TraceGame::Show_win through Instance,
 * which Awake sets and OnDestroy clears. Home and Replay leave through ChangeScene, which uses the
 * loading screen when there is one.
 */
#include "minigames/album/GameManagerDemo.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "shell/LoadingScenesControll.h"

namespace kp {
namespace {

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

bool Up(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

RunStatic<Ref<GameManagerDemo>> GameManagerDemo::Instance;

const ClassInfo& GameManagerDemo::StaticClass() {
    using G = GameManagerDemo;
    static const ClassInfo info("GameManagerDemo", {
                                                       KP_OP(G, Home),
                                                       KP_OP(G, Replay),
                                                       KP_OP(G, Resume),
                                                       KP_OP(G, WinCall),
                                                       KP_OP(G, LoseCall),
                                                       KP_OP(G, Next),
                                                       KP_OP(G, hs),
                                                   });
    return info;
}

void GameManagerDemo::Awake() { Instance = Ref<GameManagerDemo>(this); }

void GameManagerDemo::OnDestroy() {
    // The manager of the next scene may already have put itself in Instance when this one is
    // destroyed; clearing it without this test would lose the live manager.
    if (Instance.get().get() == this) Instance = Ref<GameManagerDemo>();
}

void GameManagerDemo::Start() {
    Time::SetTimeScale(1.f);
    countHS = 0;
}

void GameManagerDemo::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The first press of the back key pauses and a second one, with the pause panel up, goes
        // home. While another panel or the loading screen is up the key does nothing here.
        if (Up(PausePanel)) {
            Home();
        } else {
            LoadingScenesControll* loading = _loading.get();
            const bool loadingUp = loading && loading->gameObject()->activeInHierarchy();
            if (!Up(WinPanel) && !Up(LosePanel) && !Up(HsPanel) && !loadingUp) {
                Time::SetTimeScale(0.f);
                SetShown(PausePanel, true);
            }
        }
    }
    if (Input::GetKeyDown(KeyCode::W))
        WinCall();
    else if (Input::GetKeyDown(KeyCode::L))
        LoseCall();
}

void GameManagerDemo::WinCall() {
    Time::SetTimeScale(0.f);
    SetShown(WinPanel, true);
}

void GameManagerDemo::LoseCall() {
    Time::SetTimeScale(0.f);
    if (!HsPanel) {
        SetShown(LosePanel, true);
        return;
    }
    // The first loss shows HsPanel and sets countHS to 1; a later one swaps it for LosePanel.
    // Start sets the count back to 0.
    if (countHS == 0) {
        countHS = 1;
        SetShown(HsPanel, true);
    } else {
        SetShown(LosePanel, true);
        SetShown(HsPanel, false);
    }
}

void GameManagerDemo::Resume() {
    Time::SetTimeScale(1.f);
    SetShown(PausePanel, false);
}

void GameManagerDemo::ChangeScene(const std::string& scene) {
    LoadingScenesControll* loading = _loading.get();
    if (!loading) {
        gameObject()->world().scenes().LoadScene(scene);
        return;
    }
    loading->NextScenes = scene;
    loading->gameObject()->SetActive(true);
    Time::SetTimeScale(0.f);
}

void GameManagerDemo::Home() {
    if (nameMenu.empty()) {
        Debug::Log("GameManagerDemo: nameMenu is empty; staying here");
        return;
    }
    ChangeScene(nameMenu);
}

void GameManagerDemo::Replay() { ChangeScene(gameObject()->world().scenes().activeSceneName()); }

void GameManagerDemo::Next() { Debug::Log("next"); }

void GameManagerDemo::hs() {}

}  // namespace kp
