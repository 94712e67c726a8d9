// unicorn: the runner's unicorn: dressed from the stored style string, it runs in, then jumps
// (twice at most before landing), flies while its power lasts if it wears wings, meets pickups
// and obstacles through its body's contacts, counts the distance and shows the results.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class Animator;
class BoxCollider2D;
class GameObject;
class Image;
class Rigidbody2D;
class SkeletonAnimation;
class Text;

class Player_Movement : public Behaviour {
    KP_CLASS(Player_Movement)
public:
    // The live unicorn, set before its first frame.
    static RunStatic<Ref<Player_Movement>> Instance;
    // The live unicorn's run is on: started and not over (the speed steps count only then, so
    // that a world stopped at the end stays where it stopped).
    static bool Playing();

    static constexpr float kFullPower = 100.f;
    static constexpr float kFlightCost = 0.035f;      // power per physics step of flight
    static constexpr float kGoldPower = 10.f;         // power a golden apple gives back
    static constexpr float kSecondJumpSlower = 1.2f;  // the second jump's upward speed is this much less
    static constexpr float kRunInStep = 0.1f;         // units to the right per physics step of the run-in
    static constexpr float kRunInSeconds = 0.4f;
    static constexpr float kNearGround = 1.5f;  // below this height over the run-in ground, the descent shows
    static constexpr float kShadowFall = 2.f;   // the shadow follows the fall this far to the right
    static constexpr float kDistanceSeconds = 0.5f;
    static constexpr float kPopupSeconds = 2.f;
    // The body box: upper body only (legs tucked in a jump or flight), and the whole unicorn.
    static constexpr Vector2 kTuckedOffset{1.594048f, 4.096828f}, kTuckedSize{1.529846f, 3.959023f};
    static constexpr Vector2 kStandingOffset{1.594048f, 2.935833f}, kStandingSize{1.529846f, 6.281011f};

    Ref<Rigidbody2D> My_body;  // its own body
    int Jump_count = 0;        // jumps since the last landing (0 to 2)
    float Power = kFullPower;  // flight power, 0 to 100
    float Jump_Hight = 0.f;    // upward speed of a jump and of the start of a flight
    float Fly_Hight = 0.f;     // upward speed factor during flight
    int Apple_red = 0, Apple_Gold = 0;
    float Road_long = 0.f;    // metres
    bool Had_Guard = false;   // a shield is on
    bool Jumping = false;     // in the air after a jump
    bool Game_over = false;   // the results are shown
    bool Start_game = false;  // the world scrolls and input counts
    bool Run = false;         // the run-in before the start
    bool Fly = false;
    bool End_game = false;  // the unicorn has fallen: no more input
    bool CanCheck = false;  // a flight has ended and the descent is watched
    bool Not_Jump = false;  // a flight began since the last landing

    Ref<Animator> My_anim;                 // the body, its own
    Ref<Animator> Mane_anim;               // the mane
    std::vector<Ref<Animator>> Wing_anim;  // the wing variants, by Wing_index
    int Wing_index = -1;                   // the wing shown, -1 for none
    Ref<GameObject> Pos_Hight;             // the flight ceiling (its y)
    Ref<GameObject> Map_1, Map_2;          // the first two segments, shown at the start
    Ref<GameObject> Shadow;                // carried along in the run-in, left in place at the start
    Ref<GameObject> Guard;                 // the shield picture
    Ref<GameObject> Fly_ui;                // the fly button
    Ref<Image> Mana_Bar;                   // the power bar
    Ref<GameObject> Gameover_obj;          // the result panel
    std::vector<std::string> styles;       // the style string split at "/"
    Ref<SkeletonAnimation> ske_anim_wing, Ske_anim, Ske_anim_Head;  // wings, body, head
    std::vector<std::string> Horns, Heads, Tails, Nails, Hairs;     // attachment names by item
    Vector3 Current_pos, Before_Pos, Old_Pos;                       // now, at the previous check, on the run-in ground
    Ref<Text> Apple_txt, AppleGold_txt, Dis_1txt;                   // the live counters
    Ref<Text> Applett_txt, AppleGoldtt_txt, Dis_txt, Coin1_txt, Coin2_txt, Coin3_txt, Cointotal_txt, Hightscore_txt,
        BestDistan_txt;  // the result panel

    void Start_Run();
    void Stop();
    void Down_Jump();
    void Enter_Fly();
    void Exit_fly();
    void Gameover();
    void Show_popup();
    void Run_audio();
    void Resize_box();
    void Resize_box_1();
    void EatApple();
    void Update_skin();
    void addLong();
    // Plays `state` on the body, the mane and the wing that shows.
    void Play_state(const std::string& state);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void FlightStep();
    // Plays `state` unless the body plays it already (a descent seen every step starts once).
    void Keep_state(const std::string& state);
    void ShowPower();
    void SetBox(Vector2 offset, Vector2 size);
    void MeetObstacle();
    float Height() const;       // above the run-in ground
    bool spacePaused_ = false;  // the held space key stopped the game time
};

}  // namespace kp
