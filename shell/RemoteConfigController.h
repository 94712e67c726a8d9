// shell: the two remote switches, ads_mini_game and ads_start, fetched once per run and cached in
// stored settings so that a launch without network uses the last known values (0 on a fresh install).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

enum class DependencyStatus;
enum class FetchStatus;

class RemoteConfigController : public Behaviour {
    KP_CLASS(RemoteConfigController)
public:
    // The live holder, set when created.
    static RunStatic<Ref<RemoteConfigController>> instance;
    // Runs after a fetch that completed, when set.
    static RunStatic<std::function<void()>> OnFetchDone;

    bool IsFetch = false;
    std::int32_t ads_mini_game = 0;  // remote key "ads_mini_game"
    std::int32_t ads_start = 0;      // remote key "startapp_ads"

    // `instance`, or a new object carrying a RemoteConfigController when there is none.
    static RemoteConfigController* GetInstance();

    void LoadDefaultValue();
    void SaveDefaultValue();
    // Asks the service for fresh values (no cache), then activates and copies them.
    void Fetch();
    void InitData();
    // Copies the service's current values into the fields and the stored-settings cache.
    void RefrectProperties();
    // The service's current value for `key`; 0 for a key it never received.
    double GetValue(const std::string& key);

    void Awake() override;
    void Start() override;

private:
    void DependenciesChecked(DependencyStatus status);
    void FetchFinished(FetchStatus status);
};

}  // namespace kp
