// english: the "LearnEnglish" controller: the topic menu with its five word lists, the topic
// locks lifted for good by a rewarded video, and the way back to the main menu. It lives on the
// minigame's root, which survives scene loads and is shown again on later openings.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "minigames/english/Data_EL.h"
#include "minigames/english/Data_LearnEnglish.h"

namespace kp {

class Lean_English : public Behaviour {
    KP_CLASS(Lean_English)
public:
    static constexpr int kTopicCount = 5;
    // The record's own key; "data" is where it was kept when it shared the key with the puzzle.
    static constexpr const char* kStoreKey = "data_english";
    static constexpr const char* kLegacyKey = "data";
    static constexpr int kRewardedPosition = 3;
    static constexpr float kUnlockDelay = 0.3f;
    static constexpr int kBackPlacement = 3;
    static constexpr int kFullAdsPlacement = 12;

    static RunStatic<Ref<Lean_English>> Instance;

    Ref<GameObject> scene;
    std::vector<Data_LearnEnglish> list_fruit;               // topic 0
    std::vector<Data_LearnEnglish> list_fitment;             // topic 1
    std::vector<Data_LearnEnglish> list_animal;              // topic 2
    std::vector<Data_LearnEnglish> list_food;                // topic 3
    std::vector<Data_LearnEnglish> list_personalbelongings;  // topic 4
    Data_EL list_data;                                       // the scene sets the start value
    Ref<GameObject> menu;
    Ref<GameObject> gplay;
    Ref<GameObject> pn_nointernet;
    Ref<GameObject> pn_unlock;
    std::vector<Ref<GameObject>> btn_lock;  // by topic index
    std::int32_t count_select = 0;          // the topic last pressed

    // The words of a topic; null outside 0..4.
    const std::vector<Data_LearnEnglish>* Words(int topic) const;
    // The stored key of a topic's current word ("topic0" ...); null outside 0..4.
    static const char* ProgressKey(int topic);

    // Shows the topic menu, reads the stored record and sets the lock icons.
    void Load_data();
    void Save_data();
    void Btn_Topic(int id);
    void Yes_Unlock();
    void HandleSongComplete();
    void NO_Unlock();
    void Ok_Internet();
    void reward_fullads();
    void Back();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // A record of this shape under the old shared key, read into `record` and stored under the
    // own key; false when there is none.
    bool TakeOverOldRecord(Data_EL& record) const;

    Data_EL startRecord_;
    bool duplicate_ = false;
};

}  // namespace kp
