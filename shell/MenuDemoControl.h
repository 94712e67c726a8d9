// shell: the main menu hub: one button per minigame, the locks lifted by rewarded videos, the
// rate-us panel, more games, quit and the loading-screen entry. It survives scene loads.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"
#include "engine/core/RunStatic.h"
#include "shell/Data_minigame.h"

namespace kp {

class LoadingScenesControll;
struct Picture;

class MenuDemoControl : public Behaviour {
    KP_CLASS(MenuDemoControl)
public:
    // Shows the surviving root of a minigame whose scene is already loaded, and reloads what
    // it needs; `id` is the Play room choice. False when no live controller is there to show.
    using Reshow = std::function<bool(int id)>;

    static RunStatic<Ref<MenuDemoControl>> Instance;
    // The Play room minigame to show: 1 baby phone, 2 balloons, 3 music room.
    static RunStatic<std::int32_t> ID_game;
    // The scene of that minigame has been loaded in this run.
    static RunStatic<bool> isLoading;
    static RunStatic<bool> is_graft;
    static RunStatic<bool> is_english;
    static RunStatic<bool> is_fruitninja;
    static RunStatic<bool> is_firework;
    static RunStatic<bool> is_unicorn;
    static RunStatic<bool> is_princess;

    Ref<GameObject> menu;
    bool is_fire = false;
    Ref<GameObject> panel_rate;
    Ref<GameObject> panel_thankrate;
    Ref<GameObject> star1, star2, star3, star4, star5;
    std::string NextScenes;
    Ref<LoadingScenesControll> _loading;
    // Content: puts a downloaded picture on an image element (DisplayMoregame).
    std::function<void(GameObject& element, const Picture& picture)> showPicture;

    // Content: the lock icons (indexed like the record) and the record used while nothing is stored.
    void SetLocks(std::vector<Ref<GameObject>> icons, Data_minigame startRecord);
    // Content: how a minigame scene, once loaded, is shown again.
    void SetReshow(const std::string& scene, Reshow reshow);
    const Data_minigame& unlockRecord() const { return List_data; }
    // The scene names the menu's buttons load (the app's list of scenes must hold each).
    static std::vector<std::string> OpenedScenes();

    // Play room button.
    void Next_Scene(int id);
    void Game1(int id);
    void BTN_Draw();
    void Btn_Graft_picture();
    void Btn_English();
    void Btn_FruitNinja();
    void Btn_Firework();
    void Btn_Unicorn();
    void Btn_Dreshup();
    // The common tail of every opening: counts it for the rate-us panel, stops the menu music, hides the menu.
    void NexT_GamePlay();
    // Shows the rate-us panel when it is due.
    void set_rate();

    void Load_data();
    void Save_data();
    // Shows the lock icon of every entry still locked, hides the others.
    void load_unlockminigame();

    void button_rate();
    void click_1star();
    void click_2start();
    void click_3start();
    void click_4star();
    void click_5star();
    void back1();
    void back2();
    Routine time_thank();

    void OnClickMoregame(std::string url);
    // `id` is a store application id, or a whole address.
    void Moregame1(std::string id);
    // Puts the picture downloaded from `url` on `img` and `img1`.
    Routine DisplayMoregame(std::string url, GameObject* img, GameObject* img1);

    void Play();
    void QQQQQ();
    void reward_fullads();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    struct Minigame;
    static const Minigame& Row(int which);
    void OpenLocked(const Minigame& game);
    void Open(const Minigame& game, bool requestAd);
    // Starts the rewarded video that lifts lock `lock`, then runs `open`; nothing without a video.
    void OfferUnlock(int lock, int rewarded, std::function<void(MenuDemoControl&)> open);
    void ShowOrLoad(RunStatic<bool>* loaded, const std::string& scene, int id);
    // A locked tile pressed with no video to offer answers with a small shake and a soft sound,
    // so the child is not left wondering; nothing else changes.
    void AnswerLocked(int lock);
    Routine Shake(Ref<GameObject> tile);
    void LightStars(int count);

    std::vector<Ref<GameObject>> lock_minigame;
    Data_minigame List_data = Data_minigame::Start();
    Data_minigame startRecord_ = Data_minigame::Start();
    std::map<std::string, Reshow, std::less<>> reshow_;
    bool duplicate_ = false;
    bool shaking_ = false;
};

}  // namespace kp
