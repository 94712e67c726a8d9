/*
 * Drives the runner's unicorn from its dressing to its results. Start_Run moves it in until Stop
 * sets Start_game; from then on its x is held at Old_Pos while the world moves, and jumps and
 * flight change only its height. An obstacle met without a guard sets End_game, which ends control
 * of the unicorn, while Gameover separately counts the results and sets Game_over, which the
 * scenery and the map segments watch. Physics steps do the movement, and frame updates read the
 * keys.
 */
#include "unicorn/Player_Movement.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "unicorn/BackGround_Movement.h"
#include "unicorn/GamePlay_control.h"
#include "unicorn/SkinSlot.h"
#include "unicorn/StableSound.h"
#include "unicorn/UnicornStyle.h"

namespace kp {
namespace {

constexpr const char* kWho = "Player_Movement";
constexpr const char* kHooves[] = {"n1", "n2", "n3", "n4"};

void Shown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void Show(const Ref<Text>& t, const std::string& text) {
    if (t) t->text = text;
}

// Whole metres of a distance; a distance that is not a number reads 0, a huge one the largest
// stored integer.
int WholeMetres(float metres) {
    if (!std::isfinite(metres) || metres <= 0.f) return 0;
    // As a float INT_MAX rounds up to 2147483648, so this catches each value too large for the
    // cast below, which would be undefined. Smaller ones lose their fraction: 12.9 gives 12.
    if (metres >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(metres);
}

// A record value as stored settings hold it.
int Stored(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

int Size(const std::vector<std::string>& list) { return static_cast<int>(list.size()); }

}  // namespace

RunStatic<Ref<Player_Movement>> Player_Movement::Instance;

const ClassInfo& Player_Movement::StaticClass() {
    using P = Player_Movement;
    // Invoke is given some of these by name ("Stop", "addLong", "Show_popup"), so renaming one
    // means changing its string as well.
    static const ClassInfo info("Player_Movement", {
                                                       KP_OP(P, Start_Run),
                                                       KP_OP(P, Stop),
                                                       KP_OP(P, Down_Jump),
                                                       KP_OP(P, Enter_Fly),
                                                       KP_OP(P, Exit_fly),
                                                       KP_OP(P, Gameover),
                                                       KP_OP(P, Show_popup),
                                                       KP_OP(P, Run_audio),
                                                       KP_OP(P, Resize_box),
                                                       KP_OP(P, Resize_box_1),
                                                       KP_OP(P, EatApple),
                                                       KP_OP(P, Update_skin),
                                                       KP_OP(P, addLong),
                                                   });
    return info;
}

bool Player_Movement::Playing() {
    // False without a live unicorn. It stays true between the fall and Gameover, since End_game is
    // not looked at.
    const Player_Movement* p = Instance.get().get();
    return p && p->Start_game && !p->Game_over;
}

// Published at creation too: the scenery asks for it from its first frame.
void Player_Movement::Awake() { Instance = Ref<Player_Movement>(this); }

void Player_Movement::Start() {
    if (!My_body) My_body = GetComponent<Rigidbody2D>();
    if (!My_anim) My_anim = GetComponent<Animator>();
    if (!My_body) Debug::Log("Player_Movement on " + gameObject()->Path() + ": no body; the unicorn cannot move");
    Show(Apple_txt, std::to_string(Apple_red));
    Show(AppleGold_txt, std::to_string(Apple_Gold));
    Instance = Ref<Player_Movement>(this);
    // Old_Pos is the unicorn's place, the base for Height and for holding its x; Before_Pos is the
    // height last seen, used to tell falling from rising.
    Before_Pos = Old_Pos = Current_pos = transform()->position();
    // Starts a chain: addLong calls for itself again until the game is over.
    Invoke("addLong", kDistanceSeconds);
    Update_skin();
}

void Player_Movement::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Player_Movement>();
}

// ---- dressing

void Player_Movement::Update_skin() {
    styles = UnicornStyle::ReadStored();
    // Three wing objects give five values, 0 to 4, because the first object serves both 1 and 2.
    const int wingValues = static_cast<int>(Wing_anim.size()) + 2;  // 0 none, 1 and 2 the skeletal looks
    // One head value picks from both Hairs and Heads, so the shorter list sets its limit.
    const std::vector<int> v = UnicornStyle::Load(
        {Size(Horns), std::min(Size(Hairs), Size(Heads)), Size(Nails), Size(Tails), wingValues}, kWho);
    // All wings go dark first, so dressing again after a change does not leave the former pair
    // showing.
    for (const Ref<Animator>& w : Wing_anim)
        if (w) w->gameObject()->SetActive(false);
    const int wing = v[UnicornStyle::Wing];
    // Value 0 gives -1 for no wings, 1 and 2 give object 0, 3 gives object 1 and 4 gives object 2.
    Wing_index = wing == 0 ? -1 : wing <= 2 ? 0 : wing - 2;
    // Still needed after the limits above: with an empty Wing_anim the value 1 is within them, yet
    // object 0 does not exist. Falling back to -1 keeps flight off too.
    if (Wing_index >= 0 && (static_cast<std::size_t>(Wing_index) >= Wing_anim.size() ||
                            !Wing_anim[static_cast<std::size_t>(Wing_index)])) {
        Debug::Log(std::string(kWho) + ": no wing object " + std::to_string(Wing_index) + "; no wings");
        Wing_index = -1;
    }
    if (Wing_index >= 0) {
        Wing_anim[static_cast<std::size_t>(Wing_index)]->gameObject()->SetActive(true);
        // Looks 1 and 2 share one object and differ only in what hangs in its slot "w1".
        if (wing <= 2) SkinSlot::Update(ske_anim_wing.get(), "w1", wing == 2 ? "w2" : "w1", kWho);
    }
    // Follows the same test as Enter_Fly, so the flight control shows only when flying can work.
    Shown(Fly_ui, Wing_index >= 0);
    // When At returns null the slot is left as it is; the same goes for the parts below.
    if (const std::string* a = SkinSlot::At(Horns, v[UnicornStyle::Horn], "Horns"))
        SkinSlot::Update(Ske_anim.get(), "h1", *a, kWho);
    if (const std::string* a = SkinSlot::At(Hairs, v[UnicornStyle::Head], "Hairs"))
        SkinSlot::Update(Ske_anim_Head.get(), "t1", *a, kWho);
    if (const std::string* a = SkinSlot::At(Heads, v[UnicornStyle::Head], "Heads"))
        SkinSlot::Update(Ske_anim_Head.get(), "b1", *a, kWho);
    if (const std::string* a = SkinSlot::At(Tails, v[UnicornStyle::Tail], "Tails"))
        SkinSlot::Update(Ske_anim.get(), "d1", *a, kWho);
    if (const std::string* a = SkinSlot::At(Nails, v[UnicornStyle::Nail], "Nails"))
        for (const char* slot : kHooves) SkinSlot::Update(Ske_anim.get(), slot, *a, kWho);
}

// ---- animation

void Player_Movement::Play_state(const std::string& state) {
    // Body, mane and wings are separate animators and get the same state together, or they would
    // drift apart.
    if (My_anim) My_anim->Play(state);
    if (Mane_anim) Mane_anim->Play(state);
    // The sign is tested before the cast, since -1 would turn into a huge index.
    if (Wing_index >= 0 && static_cast<std::size_t>(Wing_index) < Wing_anim.size() && Wing_anim[Wing_index])
        Wing_anim[Wing_index]->Play(state);
}

void Player_Movement::Keep_state(const std::string& state) {
    // The body's state alone decides. FixedUpdate asks on each step, and this test lets the change
    // happen once.
    if (My_anim && My_anim->currentStateName() == state) return;
    Play_state(state);
}

void Player_Movement::Run_audio() { StableSound::Open("294_Run"); }

void Player_Movement::SetBox(Vector2 offset, Vector2 size) {
    BoxCollider2D* box = GetComponent<BoxCollider2D>();
    if (!box) {
        Debug::Log(std::string(kWho) + ": no body box to resize");
        return;
    }
    box->offset = offset;
    box->size = size;
}

void Player_Movement::Resize_box() { SetBox(kTuckedOffset, kTuckedSize); }

void Player_Movement::Resize_box_1() { SetBox(kStandingOffset, kStandingSize); }

// ---- the run

void Player_Movement::Start_Run() {
    // A second press of the start control would run the unicorn in again, off its place.
    if (Run || Start_game) return;
    // While this is set FixedUpdate moves the unicorn by kRunInStep on each physics step, until
    // Stop clears it.
    Run = true;
    // The unicorn runs in on its legs.
    Play_state("Run");
    Invoke("Stop", kRunInSeconds);
}

void Player_Movement::Stop() {
    // Ends the run-in, not the game: the last position FixedUpdate put into Old_Pos becomes the
    // unicorn's fixed place.
    Start_game = true;
    Run = false;
    Shown(Map_1, true);
    Shown(Map_2, true);
    // The shadow stays on the ground where the run begins, under the unicorn's place.
    if (Shadow && Shadow->transform()->parent())
        Shadow->transform()->SetParent(Shadow->transform()->parent()->parent(), true);
    // Enter_Fly may come during the run-in, where it only sets Fly; the lift it left out is given
    // here.
    if (Fly) {
        Play_state("Fly up");
        if (My_body) My_body->SetVelocity({0, Jump_Hight});
    }
}

float Player_Movement::Height() const { return transform()->position().y - Old_Pos.y; }

void Player_Movement::FixedUpdate() {
    if (!Game_over && Start_game && !End_game) FlightStep();
    if (Run) {
        // A fixed amount per physics step, not scaled by time, so the length of the run-in depends
        // on the step rate as well as on kRunInSeconds.
        transform()->Translate({kRunInStep, 0, 0});
        // The place moves along with the unicorn, and the run starts from wherever this ends.
        Before_Pos = Old_Pos = transform()->position();
    }
    if (Jumping && !End_game && !Not_Jump) {
        Current_pos = transform()->position();
        // Needs both a height lower than on the step before and nearness to the ground, so the
        // landing pose does not come at the top of the jump. After a flight Not_Jump keeps this
        // out and FlightStep picks the descent state.
        if (Current_pos.y < Before_Pos.y && Current_pos.y - Old_Pos.y < kNearGround) Keep_state("Jump Down");
        Before_Pos = Current_pos;
    }
    // The unicorn keeps its place while the world comes to it: a bank or a platform's edge that
    // pushed it back would carry it off the screen.
    if (Start_game && !End_game && My_body) {
        const Vector3 p = transform()->position();
        if (std::fabs(p.x - Old_Pos.x) > 1e-4f) {
            // Puts back x alone. The vertical speed is kept, so a jump or a fall goes on through
            // the bump.
            transform()->SetPosition({Old_Pos.x, p.y, p.z});
            My_body->SetVelocity({0, My_body->velocity().y});
        }
    }
}

void Player_Movement::FlightStep() {
    if (Fly) {
        // Charged per physics step, so a full bar lasts kFullPower / kFlightCost steps.
        Power -= kFlightCost;
        if (Power <= 0.f) {
            Power = 0.f;
            // Running dry ends the flight just as Exit_fly does, so a later key release finds Fly
            // false and does nothing. The rise below still applies for this last step.
            Fly = false;
            if (!Game_over && Start_game) CanCheck = true;
        }
        ShowPower();
        // Sets the speed anew each step, replacing the stronger push from Enter_Fly. A Fly_Hight
        // of 200 with a step of 0.02 s would rise at 4 units per second.
        if (My_body) My_body->SetVelocity({0, Fly_Hight * Time::fixedDeltaTime()});
        if (Pos_Hight) {
            const Vector3 p = transform()->position();
            const float ceiling = Pos_Hight->transform()->position().y;
            // Held at the ceiling by position, as the upward speed is set again on the next step.
            // Without Pos_Hight there is no ceiling.
            if (p.y >= ceiling) transform()->SetPosition({p.x, ceiling, 0});
        }
    } else if (CanCheck && Height() < kNearGround) {
        // CanCheck is set when a flight ends and cleared by landing or by a new flight, so this
        // state belongs to the descent only.
        Keep_state("Fly down");
    }
}

void Player_Movement::ShowPower() {
    if (Mana_Bar) Mana_Bar->fillAmount = Power / kFullPower;
}

void Player_Movement::Update() {
    // The keyboard's buttons: the up arrow jumps, the right arrow flies while held.
    if (Input::GetKeyDown(KeyCode::UpArrow)) Down_Jump();
    if (Input::GetKeyDown(KeyCode::RightArrow)) Enter_Fly();
    if (Input::GetKeyUp(KeyCode::RightArrow)) Exit_fly();
    // Holding the space key stops the game; letting go runs it again, unless the pause panel
    // stopped it meanwhile.
    if (Input::GetKey(KeyCode::Space)) {
        // If time already stands still something else stopped it; the flag then stays false and
        // letting go of the key does not restart the game.
        if (Time::timeScale() != 0.f) {
            Time::SetTimeScale(0.f);
            spacePaused_ = true;
        }
    } else if (spacePaused_) {
        spacePaused_ = false;
        const GamePlay_control* control = GamePlay_control::Instance.get().get();
        // The panel may have opened while the key was held. Time then stays stopped, and the flag
        // is already cleared, so closing the panel is what must start it.
        const bool panel = control && control->Pausepn && control->Pausepn->activeInHierarchy();
        if (!panel) Time::SetTimeScale(1.f);
    }
}

// ---- input

void Player_Movement::Down_Jump() {
    // Not_Jump is set by flight and cleared by landing, so no jump follows a flight in the air.
    if (Game_over || !Start_game || End_game || Not_Jump) return;
    // Two jumps per landing: the count goes 0, 1, 2 and a third press is refused until
    // OnCollisionEnter2D resets it. Leaving an edge without a jump keeps the count at 0, so both
    // are still there in the air.
    if (Jump_count >= 2 && Jumping) return;
    ++Jump_count;
    Jumping = true;
    if (Jump_count == 2) {
        // The speed is set, not added, so the second jump rises equally fast whether the unicorn
        // was climbing or falling.
        if (My_body) My_body->SetVelocity({0, Jump_Hight - kSecondJumpSlower});
        // Falling is measured from here, not from the first jump.
        Before_Pos = transform()->position();
    } else if (My_body) {
        My_body->SetVelocity({0, Jump_Hight});
    }
    if (My_anim) My_anim->Play("Jump Up");
    if (Mane_anim) Mane_anim->Play("Jump Up");
    StableSound::Open("291_JumpSound");
    if (Wing_index >= 0 && static_cast<std::size_t>(Wing_index) < Wing_anim.size() && Wing_anim[Wing_index])
        Wing_anim[Wing_index]->Play("Jump Up");
}

void Player_Movement::Enter_Fly() {
    // Without wings there is no flying, whoever asks.
    if (End_game || !(Power > 0.f) || Wing_index < 0) return;
    Not_Jump = true;
    // Set before the run begins as well; Stop looks at it and gives the lift then.
    Fly = true;
    CanCheck = false;
    if (!Game_over && Start_game) {
        Play_state("Fly up");
        if (My_body) My_body->SetVelocity({0, Jump_Hight});
    }
}

void Player_Movement::Exit_fly() {
    if (End_game || !Fly) return;
    // The vertical speed is left alone; only the renewal of the rise in FlightStep stops.
    Fly = false;
    if (!Game_over && Start_game) CanCheck = true;
}

// ---- contacts

void Player_Movement::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Ground") return;
    // Ground met from below or from the side is a bump, not a landing.
    if (!collision.contacts.empty() && collision.contacts.front().normal.y < 0.5f) return;
    // Reached only with ground underfoot: a unit normal with y 0.5 leans 60 degrees from upright,
    // and steeper contacts were turned away above. A collision without contacts counts as a
    // landing.
    Jump_count = 0;
    Jumping = Not_Jump = CanCheck = false;
    Before_Pos = transform()->position();
    // Each new piece of ground under a running unicorn is not a new start of its run.
    if (Start_game && !Game_over && !End_game) Keep_state("Run");
}

void Player_Movement::OnTriggerEnter2D(Collider2D& other) {
    // Red apples are not handled here; Object_script detects those and calls EatApple.
    GameObject* thing = other.gameObject();
    const std::string& tag = thing->tag;
    if (tag == "Apple_gold") {
        // Capped at a full bar, but an apple eaten at full power still counts for the score.
        Power = std::min(Power + kGoldPower, kFullPower);
        StableSound::Open("effect6");
        ShowPower();
        ++Apple_Gold;
        Show(AppleGold_txt, std::to_string(Apple_Gold));
        Destroy(thing);
    } else if (tag == "Diamond") {
        StableSound::Open("effect4");
        Destroy(thing);
    } else if (tag == "Guard") {
        StableSound::Open("effect4");
        // A flag, not a count: a second guard taken while one is held adds nothing.
        Had_Guard = true;
        Shown(Guard, true);
        Destroy(thing);
    } else if (tag == "Obstacle") {
        MeetObstacle();
    }
}

void Player_Movement::MeetObstacle() {
    // A fallen unicorn does not fall again.
    if (End_game) return;
    StableSound::Open("296_Hit");
    // The guard takes one hit and is used up; returning here skips the fall.
    if (Had_Guard) {
        Had_Guard = false;
        Shown(Guard, false);
        return;
    }
    Play_state("Fall");
    StableSound::Open("292_HorseSound");
    if (Shadow) {
        const Vector3 p = Shadow->transform()->position();
        // Stop took the shadow out of the unicorn's own hierarchy, so it has to be moved
        // separately to fit the fallen pose.
        Shadow->transform()->SetPosition({p.x + kShadowFall, p.y, 0});
    }
    // Ends jumping, flight and the hold on x. Game_over stays false, so distance goes on counting
    // until Gameover.
    End_game = true;
}

void Player_Movement::EatApple() {
    ++Apple_red;
    Show(Apple_txt, std::to_string(Apple_red));
}

// ---- distance and results

void Player_Movement::addLong() {
    if (Start_game) {
        const BackGround_Movement* world = BackGround_Movement::Instance.get().get();
        // Adds the speed itself once per tick: four ticks at 1.5 make 6, shown as "6 m".
        if (world) Road_long += world->speed;
        Show(Dis_1txt, std::to_string(WholeMetres(Road_long)) + " m");
    }
    // Outside the test above, so the chain also survives the wait before the run; stopping it
    // there would leave the distance at 0.
    if (!Game_over) Invoke("addLong", kDistanceSeconds);
}

void Player_Movement::Gameover() {
    if (Game_over) return;  // the results are made once
    const long long d = WholeMetres(Road_long);
    // A red apple is worth 1, a gold one 2 and a metre 2. With 10 red, 3 gold and 120.7 m, d is
    // 120 and the total 10 + 2 * (3 + 120) = 256, which the three coin lines show as 10, 6 and
    // 240. The wide type matters because twice the largest distance does not fit an int.
    const long long total = Apple_red + 2LL * (Apple_Gold + d);
    Show(Applett_txt, std::to_string(Apple_red));
    Show(AppleGoldtt_txt, std::to_string(Apple_Gold));
    Show(Dis_txt, std::to_string(d));
    Show(Coin1_txt, std::to_string(Apple_red));
    Show(Coin2_txt, std::to_string(2LL * Apple_Gold));
    Show(Coin3_txt, std::to_string(2 * d));
    Show(Cointotal_txt, std::to_string(total));
    const int best = Prefs::GetInt(GamePlay_control::Key_Highscore);
    // An equal score writes nothing. Stored clamps the total, so the text shows the number that
    // was really saved.
    if (total > best) {
        Prefs::SetInt(GamePlay_control::Key_Highscore, Stored(total));
        Show(Hightscore_txt, std::to_string(Stored(total)));
    } else {
        Show(Hightscore_txt, std::to_string(best));
    }
    // Distance has its own record, so a run can set one without the other.
    const int far = Prefs::GetInt(GamePlay_control::Key_Best_Distance);
    if (d > far) {
        Prefs::SetInt(GamePlay_control::Key_Best_Distance, Stored(d));
        Show(BestDistan_txt, std::to_string(d) + " m");
    } else {
        Show(BestDistan_txt, std::to_string(far) + " m");
    }
    Invoke("Show_popup", kPopupSeconds);
    // Ends the addLong chain at its next call and, through Map_Control and Jungle_Movement, brings
    // segments and scenery to a stop. The panel follows after kPopupSeconds.
    Game_over = true;
}

void Player_Movement::Show_popup() { Shown(Gameover_obj, true); }

}  // namespace kp
