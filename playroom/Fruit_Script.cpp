/*
 * Runs one falling fruit from the top of the screen to the pool. Load_Data gives it a random kind,
 * FixedUpdate lets it fall and dims it once it is too low to catch, Finish marks it caught, and
 * Reset puts it back at the top with a new kind.
 */
#include "playroom/Fruit_Script.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "playroom/Player_game1.h"

namespace kp {
namespace {

// Null for an index outside the list, so a list shorter than the number of kinds is tolerated.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

float HeightOf(const Ref<GameObject>& g) { return g ? g->transform()->position().y : 0.f; }

}  // namespace

const ClassInfo& Fruit_Script::StaticClass() {
    static const ClassInfo info("Fruit_Script", {
                                                    KP_OP(Fruit_Script, Finish),
                                                    KP_OP(Fruit_Script, Reset),
                                                    KP_OP(Fruit_Script, Load_Data),
                                                });
    return info;
}

void Fruit_Script::Start() {
    My_body = GetComponent<Rigidbody2D>();
    Load_Data();
}

// One kind drives picture, sound and burst colour: 2 is Kiwi, Fruits[2], clips[2] and
// Colors_Fruit[2]. Without a clip the old sound is cleared, whereas a missing picture or colour
// leaves the previous one.
void Fruit_Script::Load_Data() {
    Is_State = State::Can_eat;
    const int kind = Random::Range(0, kKinds);
    Is_Fruit = static_cast<Fruit_Type>(kind);
    const ClipPtr* clip = At(clips, kind);
    clip_Eat = clip ? *clip : nullptr;
    if (const std::string* picture = At(Fruits, kind); picture && Is_Sprite) Is_Sprite->sprite = *picture;
    if (const Color* colour = At(Colors_Fruit, kind); colour && Effect) Effect->startColor = *colour;
}

void Fruit_Script::FixedUpdate() {
    Player_game1* game = Player_game1::Instance.get().get();
    if (!game) return;
    const float y = transform()->position().y;
    // Tested before anything else and whatever the state, so a caught fruit that fell on unseen is
    // pooled here as well.
    if (y <= HeightOf(game->Pos_Reset)) {
        game->ReturnToPool(*this);
        gameObject()->SetActive(false);
        return;
    }
    if (My_body) My_body->SetVelocity({0.f, -kFall * Time::smoothDeltaTime()});
    if (game->Finish && Is_State != State::Ate) {
        SetAlpha(0.f);
        Is_State = State::Ate;
        if (Effect) Effect->Play();
        gameObject()->SetActive(false);
    } else if (Is_State == State::Can_eat && y < HeightOf(game->Pos_End)) {
        Is_State = State::Cannot_eat;
        SetAlpha(kDimAlpha);
    }
}

// Leaves the object active, so that sound and burst can play while it falls on.
void Fruit_Script::Finish() {
    SetAlpha(0.f);
    Is_State = State::Ate;
    if (Ad_Source) {
        Ad_Source->clip = clip_Eat;
        Ad_Source->Play();
    }
    if (Effect) Effect->Play();
}

void Fruit_Script::Reset() {
    Load_Data();
    SetAlpha(1.f);
    if (Player_game1* game = Player_game1::Instance.get().get()) transform()->SetPosition(game->SpawnPoint());
    // Switched on last, when look and place are already new. Without a live game the old place is
    // kept.
    gameObject()->SetActive(true);
}

void Fruit_Script::SetAlpha(float alpha) {
    if (Is_Sprite) Is_Sprite->color.a = alpha;
}

}  // namespace kp
