#include "shell/RemoteConfigController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/NumberConversion.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"

namespace kp {
namespace {

constexpr const char* kMiniGameKey = "ads_mini_game";
constexpr const char* kStartRemoteKey = "startapp_ads";
constexpr const char* kStartStoredKey = "ads_start";

// Completions arrive at a later frame: they act only if the holder still lives.
template <class F>
auto WhileAlive(RemoteConfigController* self, const char* what, F&& step) {
    return [ref = Ref<RemoteConfigController>(self), what, step = std::forward<F>(step)](auto status) {
        if (RemoteConfigController* live = ref.get()) {
            step(*live, status);
        } else {
            Debug::Log(std::string("RemoteConfigController is gone: ") + what + " result dropped");
        }
    };
}

}  // namespace

RunStatic<Ref<RemoteConfigController>> RemoteConfigController::instance;
RunStatic<std::function<void()>> RemoteConfigController::OnFetchDone;

const ClassInfo& RemoteConfigController::StaticClass() {
    static const ClassInfo info("RemoteConfigController", {
                                                              KP_OP(RemoteConfigController, LoadDefaultValue),
                                                              KP_OP(RemoteConfigController, SaveDefaultValue),
                                                              KP_OP(RemoteConfigController, Fetch),
                                                              KP_OP(RemoteConfigController, InitData),
                                                              KP_OP(RemoteConfigController, RefrectProperties),
                                                              KP_OP(RemoteConfigController, GetValue),
                                                          });
    return info;
}

RemoteConfigController* RemoteConfigController::GetInstance() {
    if (RemoteConfigController* live = instance.get().get()) return live;
    World* world = World::Current();
    if (!world) {
        Debug::Log("RemoteConfigController.GetInstance was asked for with no running world");
        return nullptr;
    }
    GameObject* holder = world->CreateObject("RemoteConfigController");
    RemoteConfigController* created = holder->AddComponent<RemoteConfigController>();
    // Inside a scene build Awake waits for the scope to close; publish now all the same.
    if (!instance.get()) instance = Ref<RemoteConfigController>(created);
    return instance.get().get();
}

void RemoteConfigController::Awake() {
    // It survives scene loads, so a launch scene opened again brings a second holder: it goes,
    // rather than fetching twice and leaving the first one orphaned.
    if (RemoteConfigController* live = instance.get().get(); live && live != this) {
        Debug::Log("RemoteConfigController: one is already live; the copy on " + gameObject()->name +
                   " removes itself");
        Destroy(this);
        return;
    }
    instance = Ref<RemoteConfigController>(this);
    // The switches are read for the whole run and a late fetch must find its holder.
    gameObject()->world().DontDestroyOnLoad(gameObject());
    LoadDefaultValue();
}

void RemoteConfigController::Start() {
    if (instance.get().get() != this) return;  // a copy on its way out
    Services::RemoteConfig().CheckDependencies(
        WhileAlive(this, "dependency check",
                   [](RemoteConfigController& self, DependencyStatus s) { self.DependenciesChecked(s); }));
}

void RemoteConfigController::DependenciesChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        Debug::Log("google rc going to sync");
        Fetch();
        return;
    }
    Debug::Log("Could not resolve all remote config dependencies: " + std::string(ToString(status)));
    Debug::Log("google rc failed");
}

void RemoteConfigController::LoadDefaultValue() {
    ads_mini_game = Prefs::GetInt(kMiniGameKey, 0);
    ads_start = Prefs::GetInt(kStartStoredKey, 0);
}

void RemoteConfigController::SaveDefaultValue() {
    Prefs::SetInt(kMiniGameKey, ads_mini_game);
    Prefs::SetInt(kStartStoredKey, ads_start);
    Prefs::Save();
}

void RemoteConfigController::Fetch() {
    RemoteConfigService& service = Services::RemoteConfig();
    RemoteConfigSettings settings = service.Settings();
    settings.developerMode = true;
    service.SetSettings(settings);
    service.Fetch(
        0, WhileAlive(this, "fetch", [](RemoteConfigController& self, FetchStatus s) { self.FetchFinished(s); }));
}

void RemoteConfigController::InitData() { Fetch(); }

void RemoteConfigController::FetchFinished(FetchStatus status) {
    const bool completed = status == FetchStatus::Completed;
    if (completed) {
        Debug::Log("Fetch completed");
        IsFetch = true;
    } else {
        Debug::Log("Fetch failed");
    }
    Services::RemoteConfig().Activate();
    Debug::Log("ActivateFetched complete");
    // The service keeps no values between runs: before any success in this run it would only
    // answer 0 and wipe the switches cached by the last run that was online.
    if (IsFetch)
        RefrectProperties();
    else
        Debug::Log("no remote values yet: keeping the cached switches");
    if (IsFetch && OnFetchDone.get()) OnFetchDone.get()();
}

void RemoteConfigController::RefrectProperties() {
    // NaN, infinities and values beyond 32 bits clamp instead of overflowing.
    ads_mini_game = ToInt32TowardZero(GetValue(kMiniGameKey));
    ads_start = ToInt32TowardZero(GetValue(kStartRemoteKey));
    SaveDefaultValue();
}

double RemoteConfigController::GetValue(const std::string& key) { return Services::RemoteConfig().GetValue(key); }

}  // namespace kp
