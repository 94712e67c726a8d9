// unicorn: the catching game's spawner, at the height where items appear: every 1 to 1.5
// seconds of game time one item of the game's kind (clean or dirty) at a random x between
// its two limits, so nothing comes while the game waits at time scale 0.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class GameObject;

class Play_game : public Behaviour {
    KP_CLASS(Play_game)
public:
    static constexpr float kMinWait = 1.f, kMaxWait = 1.5f;

    std::vector<TemplateRef> Apples, Waters;
    Ref<GameObject> Left, Right;  // their x bound the spawn line

    void Start() override;

private:
    Routine Spawn(std::vector<TemplateRef> list);
};

}  // namespace kp
