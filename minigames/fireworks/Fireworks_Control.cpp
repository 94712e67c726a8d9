/*
 * Turns touches on the sky into fireworks taken from the pool, at a limited rate. Update starts
 * one Launch routine per accepted finger; Launch plays a bang, places an effect and keeps canInit
 * closed until its pause is over. The routines share canInit and the counter i, which decides when
 * an ad is due. Touches count while the menu's is_fire is set; Back clears it, hides the scene and
 * hands over to the menu.
 */
#include "minigames/fireworks/Fireworks_Control.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/PoolManager.h"
#include "shell/RemoteConfigController.h"

namespace kp {

RunStatic<Ref<Fireworks_Control>> Fireworks_Control::Instance;

namespace {
void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}
}  // namespace

const ClassInfo& Fireworks_Control::StaticClass() {
    static const ClassInfo info("Fireworks_Control", {
                                                         KP_OP(Fireworks_Control, Back),
                                                         KP_OP(Fireworks_Control, reward_fullads),
                                                         KP_OP(Fireworks_Control, Launch),
                                                     });
    return info;
}

void Fireworks_Control::Awake() {
    // The first controller to wake stays the live one. duplicate_ also keeps Update of the losing
    // copy from launching anything.
    if (Fireworks_Control* live = Instance.get().get(); live && live != this) {
        duplicate_ = true;  // a second copy of the scene: the live controller keeps its count
        Destroy(gameObject());
        return;
    }
    Instance = Ref<Fireworks_Control>(this);
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void Fireworks_Control::Start() {
    // Launch waits for waitFor, so a time_rate set after this point no longer changes the pause.
    waitFor = time_rate;
    sound = GetComponent<AudioSource>();
}

void Fireworks_Control::OnDestroy() {
    // A duplicate is destroyed too; without this test it would unregister the live controller.
    if (Instance.get().get() == this) Instance = Ref<Fireworks_Control>();
}

// A finger off the screen (a window's margin) or on a button is not on the sky.
bool Fireworks_Control::OnTheSky(const Touch& touch) {
    const Vector2 p = touch.position;
    // The right and top edges are exclusive: on a screen 1280 wide, x = 1279.5 passes and x = 1280
    // does not. Written as a negated "inside", the test also turns away a NaN position.
    if (!(p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(Screen::width()) &&
          p.y < static_cast<float>(Screen::height())))
        return false;
    const EventSystem* events = EventSystem::current();
    return !(events && events->IsPointerOverGameObject(touch.fingerId));
}

void Fireworks_Control::Update() {
    const MenuDemoControl* menu = MenuDemoControl::Instance.get().get();
    if (duplicate_ || !menu || !menu->is_fire || Input::touchCount() == 0 || !canInit) return;
    // canInit is read once: every finger down in this frame launches.
    for (const Touch& t : Input::touches())
        if (OnTheSky(t)) StartCoroutine(Launch(t.position.x, t.position.y));
}

Routine Fireworks_Control::Launch(float x, float y) {
    if (sound && !list_audio.empty())
        sound->PlayOneShot(list_audio[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list_audio.size())))]);
    canInit = false;
    const Camera* camera = Camera::main();
    PoolManager* pool = PoolManager::Instance();
    if (list_par.empty() || !camera || !pool) {
        Debug::Log("Fireworks_Control: no firework to launch (templates, camera or pool missing)");
    } else {
        const TemplateRef& effect =
            list_par[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list_par.size())))];
        // The z from the camera is dropped below, so the effect lies in the plane z = 0.
        const Vector3 p = camera->ScreenToWorldPoint({x, y, 0.f});
        if (GameObject* copy = pool->InitObject(effect, {p.x, p.y, 0.f}, Quaternion::Identity(), nullptr)) {
            if (scene) copy->transform()->SetParent(scene->transform(), true);
            // Set after the change of parent, so the local scale ends at 1 whatever that change or
            // an earlier use did to it.
            copy->transform()->SetLocalScale({1.f, 1.f, 1.f});
        }
    }
    // The pause runs even when nothing could be launched, which keeps a held finger from logging
    // the failure on every frame.
    co_await Wait(waitFor);
    canInit = true;
    // Counted per finger, after the pause: two fingers in one frame add 2. With i at 79, the next
    // launch makes it 80, shows the ad and starts again from 0.
    if (++i >= kLaunchesPerAd) {
        ShowAd(kAdPlacement);
        i = 0;
    }
}

void Fireworks_Control::reward_fullads() { ShowAd(kRewardPlacement); }

void Fireworks_Control::Back() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    if (remote && remote->ads_mini_game == 1) ShowAd(kBackPlacement);
    MenuDemoControl* menu = MenuDemoControl::Instance.get().get();
    if (menu) menu->is_fire = false;
    // Hidden before the menu is checked, so the scene closes even when no menu is live.
    if (scene) scene->SetActive(false);
    if (!menu) {
        Debug::Log("Fireworks_Control: no live menu to go back to");
        return;
    }
    if (menu->menu) menu->menu->SetActive(true);
    menu->set_rate();
}

}  // namespace kp
