// playroom: the number match: three digits from 1 to 12 in one column, pictures of the same
// numbers shuffled in the other; the child draws a line from an item to its partner.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class AudioSource;
class GameObject;
class Number_script;

class Play_game3 : public Behaviour {
    KP_CLASS(Play_game3)
public:
    static constexpr int kHighest = 12;
    static constexpr int kPairs = 3;
    static constexpr float kLineDepth = 10.f;  // the loose end sits this far along z
    static constexpr float kExitSeconds = 0.6f;

    Play_game3();

    int Value_target = 0;                        // right pairs in the current set
    std::vector<std::string> Number_sp;          // digit pictures, index = number - 1
    std::vector<std::string> Character_sp;       // number pictures, index = number - 1
    std::vector<Ref<Number_script>> Numbers;     // the three digit items
    std::vector<Ref<Number_script>> characters;  // the three picture items
    std::vector<int> List_Use;                   // numbers still free in the set-up
    std::vector<int> List_Number;                // 1 to 12
    std::vector<int> List_index;                 // picture item indices still free in the set-up
    int Number_1 = 0;
    int Number_2 = 0;
    Ref<Number_script> Number_start;  // where the current drag began
    Ref<Number_script> Number_end;    // the free item under the finger during a drag
    static RunStatic<Ref<Play_game3>> Instance;
    std::vector<ClipPtr> Clips;  // spoken numbers, index = number - 1
    Ref<GameObject> Game_3;
    ClipPtr Clip_good, Clip_bad, Clip_finish;
    Ref<AudioSource> Ad_source;

    void Setup_Number();
    void Back();
    void Delay_Menu();

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Release();
    void Deal(int k);
    void Say(const ClipPtr& c);
};

}  // namespace kp
