// album: the game-screen manager of the tracing screen: pause, win, lose and a second chance,
// the back key, and changing scene through the loading screen.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class LoadingScenesControll;

class GameManagerDemo : public Behaviour {
    KP_CLASS(GameManagerDemo)
public:
    // The live manager, set when created.
    static RunStatic<Ref<GameManagerDemo>> Instance;

    Ref<LoadingScenesControll> _loading;  // may be empty: scenes then change at once
    Ref<GameObject> WinPanel;             // may be empty
    Ref<GameObject> PausePanel;
    Ref<GameObject> LosePanel;  // may be empty
    Ref<GameObject> HsPanel;    // may be empty: shown on the first loss instead of LosePanel
    std::string nameMenu;       // the scene Home opens
    std::int32_t countHS = 0;   // 1 once HsPanel has been shown

    void Home();
    void Replay();
    void Resume();
    void WinCall();
    void LoseCall();
    void Next();
    void hs();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeScene(const std::string& scene);
};

}  // namespace kp
