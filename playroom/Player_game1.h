// playroom: the fruit catch: fruits of five kinds fall, the child drags the character left and
// right to catch them; five of every kind win.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class Animator;
class AudioSource;
class Collider2D;
class Fruit_Script;
class GameObject;
class Image;
class ParticleSystem;

class Player_game1 : public Behaviour {
    KP_CLASS(Player_game1)
public:
    static constexpr int kFull = 5;  // fruits of a kind that fill its gauge
    static constexpr float kSpawnSeconds = 1.f;
    static constexpr float kExitSeconds = 0.6f;

    Ref<GameObject> Pos_start;  // fruits appear at its height, as its children
    Ref<GameObject> Pos_End;    // x: left bound of the character; y: the catching height
    Ref<GameObject> Pos_Reset;  // x: right bound; y: a fruit at or below it leaves the play
    Ref<GameObject> Pos_Left;   // fruits appear between its x and -x
    int WaterMelon = 0, Cherry = 0, Kiwi = 0, Orange = 0, Berry = 0;
    Ref<Image> WaterMelon_Im, Cherry_Im, Kiwi_Im, Orange_Im, Berry_Im;
    float Area_ori = 0.f;                          // the pointer's world x at the previous frame
    std::vector<Ref<Fruit_Script>> List_Fruit;     // the pool
    std::vector<Ref<Fruit_Script>> List_FruitUse;  // in play
    static RunStatic<Ref<Player_game1>> Instance;
    bool Finish = false;
    bool Pause = false;
    TemplateRef Fruit;
    Ref<GameObject> Win_obj;
    Ref<Animator> Player;
    Ref<AudioSource> Ad_Source;
    ClipPtr Win_clip;
    Ref<ParticleSystem> Finish_ef;

    void Replay();
    void Exit();
    void Pause_Game();
    void Resume();
    void restart();
    void Delay_Menu();
    void Reset_game();
    // Shows `energy` fifths on the gauge `target` and checks the win.
    void Update_Energy(GameObject* target, int energy);

    // Where a fruit enters the play: a random x at the top.
    Vector3 SpawnPoint() const;
    // A fruit that left at the bottom.
    void ReturnToPool(Fruit_Script& fruit);
    // Fruits caught of a kind (0 for an unknown kind).
    int Caught(int kind) const;

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Routine Spawner();
    void SpawnOne();
    void ClearCounters();
    bool PointerWorldX(float& x) const;
    void Catch(Fruit_Script& fruit);
};

}  // namespace kp
