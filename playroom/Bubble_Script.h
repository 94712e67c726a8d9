// playroom: one balloon of the balloon game: rises while drifting left and right, pops into the
// next note of the song when pressed, and goes back to the pool when it leaves at the top.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class AudioSource;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;

class Bubble_Script : public Behaviour {
    KP_CLASS(Bubble_Script)
public:
    enum class Bubble_Type { Red = 0, Blue = 1, Yellow = 2, Pink = 3 };
    enum class Bubble_State { HaveNotEat = 0, Ate = 1, Stop = 2 };

    // Rise per physics step, in units per second for each second of step.
    static constexpr float kRise = 150.f;
    static constexpr float kDriftMin = -0.7f, kDriftMax = 0.8f;

    Ref<Rigidbody2D> My_Body;
    float a = 0.f;  // horizontal speed, reversed every one to two seconds
    Ref<SpriteRenderer> My_Sprite;
    std::vector<std::string> Store_sp;  // balloon pictures, index = colour
    Ref<CircleCollider2D> My_collider;
    Ref<AudioSource> Ad_source;
    std::vector<Ref<GameObject>> partical;  // burst per colour
    Bubble_Type Is_Bubble = Bubble_Type::Red;
    Bubble_State Is_state = Bubble_State::HaveNotEat;

    // Pops the balloon: the next note of the song plays.
    void Finish();
    void TranMove();
    // Back in play from the pool.
    void Reset();
    void Setup_Data();

    void Start() override;
    void FixedUpdate() override;
    void OnMouseDown() override;

private:
    void SetAlpha(float alpha);
    void SetColliderOn(bool on);
    // Out of play: into the pool, off.
    void Leave();
};

}  // namespace kp
