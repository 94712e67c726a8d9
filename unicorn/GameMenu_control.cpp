/*
 * Switches the stable's views by turning groups of objects on and off, and keeps the music in step
 * with the saved sound setting. Awake makes one copy the live Instance and keeps it across scene
 * loads; a later copy destroys itself. Open_game hides the root before loading another scene, and
 * Show_again turns it back on and applies the sound rule again. The view methods share SetShown,
 * which skips objects that are not set.
 */
#include "unicorn/GameMenu_control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"
#include "unicorn/StableSound.h"
#include "unicorn/Unicorn_fashion.h"

namespace kp {
namespace {

constexpr int kBackPlacement = 6;
constexpr int kRewardPlacement = 12;
constexpr const char* kMusic = "287_Music";
constexpr const char* kAmbient = "313_AmbientSound";

void SetShown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

}  // namespace

RunStatic<Ref<GameMenu_control>> GameMenu_control::Instance;

const ClassInfo& GameMenu_control::StaticClass() {
    using G = GameMenu_control;
    static const ClassInfo info("GameMenu_control", {
                                                        KP_OP(G, back),
                                                        KP_OP(G, back_nointernet),
                                                        KP_OP(G, Tran_funtion),
                                                        KP_OP(G, Minigame),
                                                        KP_OP(G, Exit),
                                                        KP_OP(G, Home_Main),
                                                        KP_OP(G, Eat),
                                                        KP_OP(G, Fix_Nail),
                                                        KP_OP(G, Get_game),
                                                        KP_OP(G, COMINGSOON),
                                                        KP_OP(G, Sound_Mode),
                                                        KP_OP(G, Videorewarded),
                                                        KP_OP(G, reward_fullads),
                                                        KP_OP(G, Open_game),
                                                        KP_OP(G, Show_again),
                                                    });
    return info;
}

void GameMenu_control::Awake() {
    if (GameMenu_control* live = Instance.get().get(); live && live != this) {
        Debug::Log("GameMenu_control: a stable is already live; the copy on " + gameObject()->name + " removes itself");
        // Set before the destroy, so that this copy's OnDestroy leaves Instance to the live hub.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Instance = Ref<GameMenu_control>(this);
    // The hub must outlive the loads that Open_game starts, or nothing would be left to answer
    // Show_again.
    gameObject()->world().DontDestroyOnLoad(gameObject());
    ApplySoundRule();
}

void GameMenu_control::OnDestroy() {
    if (!duplicate_ && Instance.get().get() == this) Instance = Ref<GameMenu_control>();
}

void GameMenu_control::SetFace(bool on) {
    // A missing button and a button without an Image end in the same log line.
    Image* image = Sound ? Sound->GetComponent<Image>() : nullptr;
    if (!image) {
        Debug::Log("GameMenu_control: the sound button has no image");
        return;
    }
    image->sprite = on ? Sound_on : Sound_off;
}

void GameMenu_control::ApplySoundRule() {
    // A non-zero value means switched off: the button gets its off face and no music is opened.
    if (Prefs::GetInt(Key_Sound) != 0) {
        SetFace(false);
        return;
    }
    SetFace(true);
    // Opened once the frame's handlers are done: the menu stops "287_Music" right after it
    // loads or shows the stable, which would silence it before it is heard.
    Invoke("Open_music", 0.f, [] {
        // Reverses the swap that GamePlay_control makes in its Start, where this music is stopped
        // and the ambient sound opened.
        StableSound::Open(kMusic);
        StableSound::Stop(kAmbient);
    });
}

void GameMenu_control::back() {
    const RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    // The ad is asked for only when a remote configuration is live and its ads_mini_game is
    // exactly 1; leaving goes on either way.
    if (remote && remote->ads_mini_game == 1) ShowAd(kBackPlacement);
    SetShown(scene, false);
    MenuDemoControl* menu = MenuDemoControl::Instance.get().get();
    if (menu) SetShown(menu->menu, true);
    StableSound::Stop(kMusic);
    StableSound::Stop(kAmbient);
    // Comes last, when the menu has been shown and both stable sounds are stopped.
    if (menu)
        menu->set_rate();
    else
        Debug::Log("GameMenu_control: no live menu to go back to");
}

void GameMenu_control::back_nointernet() { SetShown(pn_nointernet, false); }

void GameMenu_control::Tran_funtion(bool a) {
    StableSound::Button();
    // The two views are opposites, so one flag drives both: false hides Menu_obj and shows
    // Shop_obj.
    SetShown(Menu_obj, a);
    SetShown(Shop_obj, !a);
    // The look is redrawn in both directions, on entering the wardrobe and on leaving it.
    if (Unicorn_fashion* look = Unicorn_fashion::Instance.get().get())
        look->Update_Skin();
    else
        Debug::Log("GameMenu_control: no live Unicorn_fashion to redraw");
}

void GameMenu_control::Minigame() {
    StableSound::Button();
    SetShown(Popup_game, true);
}

void GameMenu_control::Exit(GameObject* target) {
    StableSound::Button();
    if (target) target->SetActive(false);
}

void GameMenu_control::Home_Main() {
    StableSound::Button();
    // The feeding and hoof groups are both hidden, whichever was open, so one button serves both
    // views. The list holds pointers to the fields, so no Ref is copied.
    for (const Ref<GameObject>* g : {&Unicorn_head, &Bg_eat, &Eat_Obj, &Make_Nail, &Make_NailUI, &BG_Nail})
        SetShown(*g, false);
    for (const Ref<GameObject>* g : {&Menu_obj, &Bg_menu, &Unicorn}) SetShown(*g, true);
}

void GameMenu_control::Eat() {
    StableSound::Button();
    for (const Ref<GameObject>* g : {&Unicorn_head, &Bg_eat, &Eat_Obj}) SetShown(*g, true);
    for (const Ref<GameObject>* g : {&Menu_obj, &Bg_menu, &Unicorn}) SetShown(*g, false);
}

void GameMenu_control::Fix_Nail() {
    StableSound::Button();
    // The feeding group is not touched here, so this expects to start from the stable view.
    for (const Ref<GameObject>* g : {&Menu_obj, &Bg_menu, &Unicorn}) SetShown(*g, false);
    for (const Ref<GameObject>* g : {&Make_Nail, &Make_NailUI, &BG_Nail}) SetShown(*g, true);
}

void GameMenu_control::Get_game(bool a) {
    StableSound::Button();
    // The argument is stored inverted: true writes 0 and false writes 1.
    Prefs::SetInt(Key_Funtion, a ? 0 : 1);
}

void GameMenu_control::COMINGSOON(GameObject* Message) {
    StableSound::Button();
    if (Message) Message->SetActive(true);
}

void GameMenu_control::Sound_Mode() {
    StableSound::Button();
    if (Prefs::GetInt(Key_Sound) != 0) {
        SetFace(true);
        Prefs::SetInt(Key_Sound, 0);
        // Sound is enabled before the music is opened; the other branch stops the music first and
        // disables sound afterwards.
        AudioControl::enbaleSound = true;
        StableSound::Open(kMusic);
    } else {
        Prefs::SetInt(Key_Sound, 1);
        SetFace(false);
        StableSound::Stop(kMusic);
        AudioControl::enbaleSound = false;
    }
}

void GameMenu_control::Videorewarded() { StableSound::Button(); }

void GameMenu_control::reward_fullads() { ShowAd(kRewardPlacement); }

void GameMenu_control::Open_game(std::string sceneName) {
    StableSound::Button();
    SetShown(scene, false);
    gameObject()->world().scenes().LoadScene(sceneName);
}

void GameMenu_control::Show_again() {
    SetShown(scene, true);
    ApplySoundRule();
}

}  // namespace kp
