// unicorn: the runner's scene controller: the segments that follow each other, their two
// places, the pause panel and the panels' buttons.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class GameObject;

class GamePlay_control : public Behaviour {
    KP_CLASS(GamePlay_control)
public:
    static constexpr const char* Key_Highscore = "Key_Highscore";          // the best coin total
    static constexpr const char* Key_Best_Distance = "Key_Best_Distance";  // the best whole metres
    // The scene the runner goes back to: the stable, by its second name.
    static constexpr const char* kBackScene = "GamePlay";
    // The live controller, set before its first frame.
    static RunStatic<Ref<GamePlay_control>> Instance;

    std::vector<TemplateRef> Maps;       // the segments that follow each other
    Ref<GameObject> Start_Pos, End_Pos;  // where a new segment goes; where a segment is replaced
    Ref<GameObject> Pausepn;             // the pause panel

    void Pause();
    void Continue();
    void Exit();
    // The button sound only: the scene wires the restart.
    void Replay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace kp
