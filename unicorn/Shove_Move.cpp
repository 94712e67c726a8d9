/*
 * Runs a catching game from its guide picture to the win. Awake picks the kind of game from the
 * stored choice and stops time; Start_game sets time going and lets Update drag the catcher
 * sideways with the pointer. Items that touch the catcher come in through OnTriggerEnter2D, which
 * raises or resets total. At kWin the stock is stored and time stops again, and from then on both
 * Update and the trigger return at once. The time scale is shared by all these steps, so each way
 * out sets it back to 1.
 */
#include "unicorn/Shove_Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "unicorn/StableSound.h"
#include "unicorn/ToolPointer.h"

namespace kp {
namespace {

// The stable's second name: the name its own games go back by.
constexpr const char* kStable = "GamePlay";

void SetShown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// Without an event system nothing counts as selected, so the play field still takes the pointer.
bool InterfaceSelected() {
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject();
}

// The fallback lets the caller choose what a missing object means; Update passes the catcher's own
// new x, which turns that limit off.
float XOf(const Ref<GameObject>& g, float otherwise) { return g ? g->transform()->position().x : otherwise; }

}  // namespace

RunStatic<Ref<Shove_Move>> Shove_Move::Instance;

const ClassInfo& Shove_Move::StaticClass() {
    static const ClassInfo info("Shove_Move", {
                                                  KP_OP(Shove_Move, Start_game),
                                                  KP_OP(Shove_Move, Pause),
                                                  KP_OP(Shove_Move, Continue),
                                                  KP_OP(Shove_Move, Replay),
                                                  KP_OP(Shove_Move, Back),
                                                  KP_OP(Shove_Move, Ok),
                                              });
    return info;
}

void Shove_Move::Awake() {
    Instance = Ref<Shove_Move>(this);
    if (Prefs::GetInt(Key_Funtion) == 1) {
        My_Regime = Type_Game::Apple_Regime;
        SetShown(Cloudy, false);
        SetShown(Logo_apple, true);
    } else {
        My_Regime = Type_Game::Water_Regime;
        SetShown(Logo_Water, true);
        SetShown(Guide_Apple, false);
        SetShown(Guide_Water, true);
    }
    SetShown(Pos_start, true);
    // Everything waits behind the how-to-play picture for Start_game.
    Time::SetTimeScale(0.f);
    StableSound::Stop("287_Music");
    StableSound::Open("313_AmbientSound");
}

void Shove_Move::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Shove_Move>();
}

void Shove_Move::Start_game() {
    StableSound::Button();
    Time::SetTimeScale(1.f);
    Start_ = true;
    SetShown(Guide_pn, false);
}

void Shove_Move::Pause(GameObject* Pause_pn) {
    StableSound::Button();
    if (Pause_pn) Pause_pn->SetActive(true);
    Time::SetTimeScale(0.f);
}

void Shove_Move::Continue(GameObject* Pause_pn) {
    StableSound::Button();
    Time::SetTimeScale(1.f);
    if (Pause_pn) Pause_pn->SetActive(false);
}

void Shove_Move::Replay() {
    StableSound::Button();
    Time::SetTimeScale(1.f);
    // Loading the active scene again by its index creates a new game, whose Awake reads the stored
    // choice afresh and waits for Start_game.
    SceneManager& scenes = gameObject()->world().scenes();
    scenes.LoadScene(scenes.activeSceneIndex());
}

void Shove_Move::Back() {
    StableSound::Button();
    GoToStable();
}

void Shove_Move::Ok() {
    StableSound::Button();
    GoToStable();
}

void Shove_Move::GoToStable() {
    // A pause or a win leaves the scale at 0, and it does not belong to this object, so it is put
    // back before the scene changes.
    Time::SetTimeScale(1.f);
    gameObject()->world().scenes().LoadScene(kStable);
}

void Shove_Move::Update() {
    if (total >= kWin || !Start_) return;
    const bool onInterface = InterfaceSelected();
    Vector3 pointer;
    // The press only sets the starting point. The step below then measures a move of 0 in this
    // same frame, so the catcher does not jump to the finger.
    if (Input::GetMouseButtonDown(0) && !onInterface && ToolPointer::World(pointer)) {
        Start_Pos = pointer;
        Can_Move = true;
    }
    if (Input::GetMouseButton(0) && !onInterface && ToolPointer::World(pointer)) {
        Current_Pos = pointer;
        if (Can_Move) {
            Vector3 p = transform()->position();
            // The catcher moves by the pointer's change in x, not to the pointer: at x 1, a
            // pointer going from 2 to 2.5 takes it to 1.5. It can therefore be dragged from
            // anywhere on the field.
            p.x += Current_Pos.x - Start_Pos.x;
            p.z = 0.f;
            // A missing limit yields p.x itself, and the comparison then changes nothing.
            const float right = XOf(Right, p.x), left = XOf(Left, p.x);
            if (p.x >= right) p.x = right;
            if (p.x <= left) p.x = left;
            transform()->SetPosition(p);
        }
        // Moved on each held frame, also when a limit stopped the catcher. With the limit at 3 and
        // the pointer going from 4 to 5, the catcher stays at 3; when the pointer comes back to
        // 4.5 it moves to 2.5 at once, without first making up the lost distance.
        Start_Pos = Current_Pos;
    }
    if (Input::GetMouseButtonUp(0)) Can_Move = false;
}

void Shove_Move::ShowScore() {
    if (Score_txt) Score_txt->text = std::to_string(total) + "/20";
}

void Shove_Move::OnTriggerEnter2D(Collider2D& other) {
    GameObject* item = other.gameObject();
    // Two items reaching the catcher in the winning step: the win is counted once.
    if (total >= kWin) return;
    // The tag decides the outcome; an object with neither tag is left alone and not destroyed.
    if (item->tag == "Clean") {
        StableSound::Open("311_Bing");
        ++total;
        ShowScore();
        if (total >= kWin) {
            StableSound::Open("289_Bell");
            // Stores kWin outright instead of adding it to what is there, so a win fills the stock
            // to 20 and never beyond.
            Prefs::SetInt(My_Regime == Type_Game::Apple_Regime ? Key_Apple : Key_Water, kWin);
            SetShown(Win, true);
            Time::SetTimeScale(0.f);
            Debug::Log("You Won ");
        }
        Destroy(item);
    } else if (item->tag == "Durty") {
        StableSound::Open("312_WrongSound");
        // The whole run is lost, even at 19, since only clean catches in a row count.
        total = 0;
        ShowScore();
        Destroy(item);
    }
}

}  // namespace kp
