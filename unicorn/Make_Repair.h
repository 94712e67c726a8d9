// unicorn: the hoof repair of the stable's hoof view: ten care steps in a fixed order, from
// pulling the old nails to the gift. It holds the current step and whether the step takes
// input; each tool acts only in its own step, and a finished step plays a transition whose
// animation sets up the next one.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;
class ParticleSystem;
class Text;

class Make_Repair : public Behaviour {
    KP_CLASS(Make_Repair)
public:
    // The steps, in order; there is no step 0.
    enum class Task_Work {
        Pull_Pin = 1,
        Pull_Sole = 2,
        Clean_1 = 3,
        Clean_2 = 4,
        Clean_3 = 5,
        Clean_4 = 6,
        Put_Sole = 7,
        Put_Pin = 8,
        Clean_5 = 9,
        Finish = 10,
    };
    static constexpr const char* kFinalCaption = "Hoof";

    // The live repair, set before its first frame.
    static RunStatic<Ref<Make_Repair>> Instance;

    Task_Work My_action = Task_Work::Pull_Pin;
    bool Start_work = true;  // false during a transition: every tool ignores the child
    Ref<GameObject> Shadow;  // the transition; its animation calls Next_Action at its end
    Ref<ParticleSystem> Finish_ef;
    Ref<GameObject> Task_1, Task_2, Task_3, Task_4, Task_5, Task_6, Task_7, Task_8, Task_9;
    Ref<GameObject> Guide3;  // the hint for the old shoe
    Ref<GameObject> Nail_Top, Nail_Bot;
    Ref<GameObject> Gift;
    Ref<GameObject> Bt_Exit;  // the exit button's image
    std::string Finish_im;    // its finished face
    Ref<Text> task;           // the step caption

    // The transition of a finished step: the shadow, the particles and the bell.
    void Tran_Work();
    // Sets up the step now held in My_action.
    void Next_Action();
    // A tool finished the current step: `next` becomes the step and the transition starts.
    void Finish_task(Task_Work next);
    // The current step takes the child's input.
    bool Accepts(Task_Work step) const { return Start_work && My_action == step; }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace kp
