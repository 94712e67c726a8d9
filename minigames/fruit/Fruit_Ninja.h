// fruit: the fruit slicing scene's controller: throws one fruit at a time up from the bottom,
// counts the fruits sliced since the minigame was opened and shows the score.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class Animator;
class Text;

class Fruit_Ninja : public Behaviour {
    KP_CLASS(Fruit_Ninja)
public:
    static constexpr float kFruitScale = 0.7f;

    // The live controller, set when created.
    static RunStatic<Ref<Fruit_Ninja>> Instance;

    Ref<GameObject> scene;                // root object of the minigame
    std::vector<TemplateRef> fruit_Obj;   // the fruit kinds
    Ref<GameObject> pos_init;             // its height is the launch height
    Ref<GameObject> pos_left, pos_right;  // their x bound the launch position
    Ref<GameObject> pos_parent;           // parent of the thrown fruits
    bool is_init = false;                 // one fruit may be thrown; each throw clears it
    Ref<Animator> txt_ani;                // plays "Score_fruit" on the score
    std::int32_t count_hit = 0;           // fruits sliced since the minigame was opened
    Ref<Text> txt_score;

    // Throws one fruit when is_init allows it.
    void Init_Fruit();
    // A fresh opening: the score back to 0.
    void Load_data();
    void load_text();
    // Back to the menu.
    void Back();
    // One more fruit sliced.
    void AddHit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

}  // namespace kp
