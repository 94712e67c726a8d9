// unicorn: the stable's catching game, on its catcher: apples or drops of water fall, the child
// drags the catcher along the bottom; twenty clean catches in a row refill the stock of the
// game's kind, a dirty one starts the count again.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;
class Text;

class Shove_Move : public Behaviour {
    KP_CLASS(Shove_Move)
public:
    enum class Type_Game { Water_Regime = 0, Apple_Regime = 1 };

    static constexpr const char* Key_Apple = "Key_Apple";
    static constexpr const char* Key_Water = "Key_Water";
    static constexpr const char* Key_Funtion = "Key_Funtion";  // 1: apples, anything else: water
    static constexpr int kWin = 20;                            // clean catches that win, and the stock they store

    // The live game, published when created.
    static RunStatic<Ref<Shove_Move>> Instance;

    Vector3 Current_Pos{}, Start_Pos{};  // the pointer in the world, this and the previous frame
    Ref<GameObject> Left, Right;         // the catcher's limits (their x)
    Ref<GameObject> Pos_start;
    Ref<GameObject> Logo_apple, Logo_Water;
    Ref<GameObject> Win;
    Ref<GameObject> Cloudy;  // the water game's cloud
    Ref<GameObject> Guide_Apple, Guide_Water, Guide_pn;
    bool Can_Move = true;  // a drag that began on the play field is going on
    bool Start_ = false;
    int total = 0;
    Ref<Text> Score_txt;
    Type_Game My_Regime = Type_Game::Water_Regime;

    void Start_game();
    void Pause(GameObject* Pause_pn);
    void Continue(GameObject* Pause_pn);
    void Replay();
    void Back();
    void Ok();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void ShowScore();
    void GoToStable();
};

}  // namespace kp
