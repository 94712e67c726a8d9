// playroom: one fruit of the fruit catch: falls, dims once below the catching height, and goes
// back to the pool when it leaves at the bottom.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class AudioSource;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;

class Fruit_Script : public Behaviour {
    KP_CLASS(Fruit_Script)
public:
    enum class Fruit_Type { WaterMelon = 0, Cherry = 1, Kiwi = 2, Orange = 3, Berry = 4 };
    enum class State { Can_eat = 0, Cannot_eat = 1, Ate = 2 };

    static constexpr int kKinds = 5;
    static constexpr float kFall = 130.f;  // units per second for each second of frame
    static constexpr float kDimAlpha = 0.4f;

    Ref<Rigidbody2D> My_body;
    Fruit_Type Is_Fruit = Fruit_Type::WaterMelon;
    Ref<ParticleSystem> Effect;
    Ref<SpriteRenderer> Is_Sprite;
    std::vector<std::string> Fruits;  // pictures by kind
    std::vector<Color> Colors_Fruit;  // burst colour by kind
    Ref<AudioSource> Ad_Source;
    ClipPtr clip_Eat;
    std::vector<ClipPtr> clips;  // caught sounds by kind
    State Is_State = State::Can_eat;

    // Caught.
    void Finish();
    // Back in play from the pool, at a new place at the top.
    void Reset();
    void Load_Data();

    void Start() override;
    void FixedUpdate() override;

private:
    void SetAlpha(float alpha);
};

}  // namespace kp
