/*
 * Runs the falling-fruit game from three sides: a coroutine that brings in fruits, a per-frame
 * update that moves the character by the pointer's travel, and a trigger callback that counts a
 * caught fruit. Fruits pass between List_Fruit, the idle ones, and List_FruitUse, so objects are
 * reused before new ones are made. A catch raises its kind's counter, then Update_Energy redraws
 * the gauge and checks all the counters. Finish, set by a win and cleared by Replay, holds back
 * both spawning and steering.
 */
#include "playroom/Player_game1.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "playroom/Counters.h"
#include "playroom/Fruit_Script.h"

namespace kp {
namespace {

// Holds pointers to members, not to values, so one constant table serves every instance; each use
// applies a row through this.
struct KindSlot {
    int Player_game1::*count;
    Ref<Image> Player_game1::*gauge;
};
// By Fruit_Script::Fruit_Type.
constexpr std::array<KindSlot, Fruit_Script::kKinds> kKinds = {{
    {&Player_game1::WaterMelon, &Player_game1::WaterMelon_Im},
    {&Player_game1::Cherry, &Player_game1::Cherry_Im},
    {&Player_game1::Kiwi, &Player_game1::Kiwi_Im},
    {&Player_game1::Orange, &Player_game1::Orange_Im},
    {&Player_game1::Berry, &Player_game1::Berry_Im},
}};

}  // namespace

RunStatic<Ref<Player_game1>> Player_game1::Instance;

// Exit hands the name Delay_Menu to Invoke as text, so its entry here must keep that spelling.
const ClassInfo& Player_game1::StaticClass() {
    static const ClassInfo info("Player_game1", {
                                                    KP_OP(Player_game1, Replay),
                                                    KP_OP(Player_game1, Exit),
                                                    KP_OP(Player_game1, Pause_Game),
                                                    KP_OP(Player_game1, Resume),
                                                    KP_OP(Player_game1, restart),
                                                    KP_OP(Player_game1, Delay_Menu),
                                                    KP_OP(Player_game1, Reset_game),
                                                    KP_OP(Player_game1, Update_Energy),
                                                });
    return info;
}

void Player_game1::OnEnable() {
    Instance = Ref<Player_game1>(this);
    Finish = false;
    Pause = false;
    ClearCounters();
    if (Player) {
        Player->Play("Idle");
        Player->SetBool("Run", false);
    }
    // The pointer before the first frame is where it is now: the character does not jump to it.
    PointerWorldX(Area_ori);
    // Spawner waits before it spawns, so the first fruit comes a second after enabling, not at
    // once.
    StartCoroutine(Spawner());
}

void Player_game1::OnDestroy() {
    // Cleared only while it still points here, so a late destroy does not wipe out a newer
    // instance.
    if (Instance.get().get() == this) Instance = Ref<Player_game1>();
}

void Player_game1::ClearCounters() {
    for (const KindSlot& slot : kKinds) {
        this->*slot.count = 0;
        if (Image* gauge = (this->*slot.gauge).get()) gauge->fillAmount = 0.f;
    }
}

int Player_game1::Caught(int kind) const {
    return kind >= 0 && kind < Fruit_Script::kKinds ? this->*kKinds[kind].count : 0;
}

// The loop has no end of its own: after a win it goes on waiting and skips the spawn, so Replay
// only has to clear Finish for fruits to fall again.
Routine Player_game1::Spawner() {
    for (;;) {
        co_await Wait(kSpawnSeconds);
        if (!Finish) SpawnOne();
    }
}

Vector3 Player_game1::SpawnPoint() const {
    // The range mirrors Pos_Left about x = 0: with the marker at -6, x falls between -6 and 6. A
    // missing marker counts as 0, so the fruits would all enter at x = 0.
    const float left = Pos_Left ? Pos_Left->transform()->position().x : 0.f;
    const float top = Pos_start ? Pos_start->transform()->position().y : 0.f;
    return {Random::Range(left, -left), top, 0.f};
}

void Player_game1::SpawnOne() {
    // Destroyed fruits leave empty references in the pool; dropping them first means front() below
    // is a live fruit.
    std::erase_if(List_Fruit, [](const Ref<Fruit_Script>& f) { return !f; });
    if (!List_Fruit.empty()) {
        Ref<Fruit_Script> fruit = List_Fruit.front();
        fruit->Reset();
        List_FruitUse.push_back(fruit);
        List_Fruit.erase(List_Fruit.begin());
        return;
    }
    GameObject* copy = Instantiate(Fruit, SpawnPoint(), Quaternion::Identity());
    if (!copy) return;
    auto* fruit = copy->GetComponent<Fruit_Script>();
    if (!fruit) {
        Debug::Log("Player_game1: the fruit template has no Fruit_Script");
        // Without the script the copy could be neither caught nor pooled, so it is not left in the
        // scene.
        Object::Destroy(copy);
        return;
    }
    List_FruitUse.emplace_back(fruit);
    copy->transform()->SetLocalScale(Fruit->localScale);
    if (Pos_start) copy->transform()->SetParent(Pos_start->transform(), true);
}

// Empties the play into the pool. Each entry leaves the front of the list before it is looked at,
// so dead references are dropped and the loop still ends.
void Player_game1::Reset_game() {
    while (!List_FruitUse.empty()) {
        Ref<Fruit_Script> fruit = List_FruitUse.front();
        List_FruitUse.erase(List_FruitUse.begin());
        if (!fruit) continue;
        List_Fruit.push_back(fruit);
        fruit->gameObject()->SetActive(false);
    }
}

// Call once per fall: the pool is not searched for duplicates, and a fruit listed twice could be
// handed out while already in play.
void Player_game1::ReturnToPool(Fruit_Script& fruit) {
    List_Fruit.emplace_back(&fruit);
    std::erase_if(List_FruitUse, [&](const Ref<Fruit_Script>& f) { return f.get() == &fruit || !f; });
}

// Without a main camera x stays untouched: OnEnable then keeps the old Area_ori and Update skips
// the frame.
bool Player_game1::PointerWorldX(float& x) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    x = camera->ScreenToWorldPoint(Input::mousePosition()).x;
    return true;
}

void Player_game1::Update() {
    float pointer = 0.f;
    if (!PointerWorldX(pointer)) return;
    const EventSystem* events = EventSystem::current();
    const bool uiSelected = events && events->currentSelectedGameObject();
    // While the character does not steer (won, paused, a button held) the pointer's x is still
    // followed: a press that began on a button (replay among them) must not move the character
    // by the whole way since the press when the button lets go.
    if (Finish || Pause || uiSelected || Input::GetMouseButtonDown(0)) {
        Area_ori = pointer;
        return;
    }
    // Steering is relative: a pointer going from 1.0 to 1.4 moves the character by 0.4 from
    // wherever it stands.
    const float moved = pointer - Area_ori;
    Vector3 p = transform()->position();
    p.x += moved;
    // A missing marker leaves its side unbounded. Area_ori takes the pointer's full position even
    // when the character was held at a bound, so turning back moves it at once.
    if (Pos_Reset && p.x > Pos_Reset->transform()->position().x)
        p.x = Pos_Reset->transform()->position().x;
    else if (Pos_End && p.x < Pos_End->transform()->position().x)
        p.x = Pos_End->transform()->position().x;
    transform()->SetPosition(p);
    if (Player) Player->SetBool("Run", moved != 0.f);
    Area_ori = pointer;
}

void Player_game1::OnTriggerEnter2D(Collider2D& other) {
    auto* fruit = other.gameObject()->GetComponent<Fruit_Script>();
    if (!fruit || fruit->Is_State != Fruit_Script::State::Can_eat) return;
    Catch(*fruit);
}

void Player_game1::Catch(Fruit_Script& fruit) {
    if (Player) Player->Play("Hung");
    const auto kind = static_cast<std::size_t>(fruit.Is_Fruit);
    // The cast turns a negative kind into a huge number, so this one comparison rejects values on
    // both sides of the table.
    if (kind < kKinds.size()) {
        int& count = this->*kKinds[kind].count;
        // The counter must rise before the call: Update_Energy looks for the win in the counters,
        // not in its energy argument. Going from 2 to 3 fills the gauge to 0.6.
        count = playroom::SaturatingAdd(count, 1);
        Image* gauge = (this->*kKinds[kind].gauge).get();
        Update_Energy(gauge ? gauge->gameObject() : nullptr, count);
    }
    fruit.Finish();
}

void Player_game1::Update_Energy(GameObject* target, int energy) {
    if (Image* gauge = target ? target->GetComponent<Image>() : nullptr)
        gauge->fillAmount = std::clamp(static_cast<float>(energy) / kFull, 0.f, 1.f);
    // One kind short of five ends the check: 5, 5, 5, 5 and 4 is no win, however far the others
    // run over.
    for (const KindSlot& slot : kKinds)
        if (this->*slot.count < kFull) return;
    if (Finish) return;  // won already: one win sound and one win panel
    if (Ad_Source) {
        Ad_Source->clip = Win_clip;
        Ad_Source->Play();
    }
    if (Finish_ef) Finish_ef->Play();
    Finish = true;
    if (Player) Player->Play("Idle hoa qua");
    if (Win_obj) Win_obj->SetActive(true);
}

// Resets in place, where restart reloads the whole scene: the fruits go back to the pool and the
// next spawns reuse them.
void Player_game1::Replay() {
    Reset_game();
    Pause = false;
    if (Win_obj) Win_obj->SetActive(false);
    Finish = false;
    Time::SetTimeScale(1.f);
    ClearCounters();
}

// The fruits go at once; the win panel stays until Delay_Menu runs 0.6 seconds later.
void Player_game1::Exit() {
    Reset_game();
    Invoke("Delay_Menu", kExitSeconds);
}

void Player_game1::Delay_Menu() {
    if (Win_obj) Win_obj->SetActive(false);
}

void Player_game1::Pause_Game() { Reset_game(); }

void Player_game1::Resume() {
    Pause = false;
    Time::SetTimeScale(1.f);
}

void Player_game1::restart() {
    World& w = gameObject()->world();
    w.scenes().LoadScene(w.scenes().activeSceneName());
}

}  // namespace kp
