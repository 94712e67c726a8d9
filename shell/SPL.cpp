/*
 * Runs the launch scene: it prepares the device settings and ads, waits a few seconds, may show an
 * interstitial, then loads the menu. Awake makes sure the Tutorial value exists before Start uses
 * it to choose the delay. A missing ad manager or remote holder is logged and never stops the move
 * to the menu.
 */
#include "shell/SPL.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/storage/Prefs.h"
#include "shell/AdManager.h"
#include "shell/RemoteConfigController.h"

namespace kp {
namespace {

constexpr const char* kTutorialKey = "Tutorial";
constexpr const char* kCachedStartKey = "ads_start";

// The start-of-app switch; without a remote holder, the value it would have loaded from the cache.
int AdsStart() {
    // The live field is preferred because a fetch finishing during the delay may have updated it.
    if (RemoteConfigController* remote = RemoteConfigController::instance.get().get()) return remote->ads_start;
    Debug::Log("SPL: no RemoteConfigController in the launch scene; using the cached ads_start");
    return Prefs::GetInt(kCachedStartKey, 0);
}

}  // namespace

const ClassInfo& SPL::StaticClass() {
    static const ClassInfo info("SPL", {
                                           KP_OP(SPL, ShowAdsSPL),
                                           KP_OP(SPL, NextScence),
                                       });
    return info;
}

void SPL::Awake() {
    // Written only when absent, so a value from an earlier run survives.
    if (!Prefs::HasKey(kTutorialKey)) Prefs::SetInt(kTutorialKey, 0);
}

void SPL::Start() {
    World& world = gameObject()->world();
    world.SetTargetFrameRate(50);
    world.sleepTimeout = SleepTimeout::NeverSleep;
    if (AdManager* ads = AdManager::instance.get().get())
        ads->InitAds();
    else
        Debug::Log("SPL: no AdManager in the launch scene; the ad network is not started again");
    // Tutorial at 0 waits 2 seconds, any other value 5. The method is found by name, so the string
    // must match it.
    Invoke("ShowAdsSPL", Prefs::GetInt(kTutorialKey) != 0 ? 5.f : 2.f);
}

void SPL::ShowAdsSPL() {
    // Both conditions are needed: ads_start at 0 and a non-zero Tutorial, so a fresh install sees
    // no interstitial here.
    if (AdsStart() == 0 && Prefs::GetInt(kTutorialKey) != 0) {
        if (AdManager* ads = AdManager::instance.get().get())
            ads->ShowAdUnit(kStartAppPlacement);
        else
            Debug::Log("SPL: no AdManager: start_app interstitial skipped");
    }
    NextScence();
}

void SPL::NextScence() { gameObject()->world().scenes().LoadScene(kMenuScene); }

}  // namespace kp
