// services: test double of remote configuration. Holds the "server" values by key; completions
// are posted to the queue, or held until the test releases them.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/RemoteValueStore.h"

namespace kp {

class FakeRemoteConfig final : public RemoteConfigService {
public:
    explicit FakeRemoteConfig(MainThreadQueuePtr queue);

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    RemoteConfigSettings Settings() const override;
    void SetSettings(const RemoteConfigSettings& settings) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
    bool Activate() override;
    double GetValue(const std::string& key) const override;

    // What a fetch will deliver.
    void SetServerValue(const std::string& key, double value);
    void SetDependencyStatus(DependencyStatus status);
    // Faulted or Cancelled fetches deliver no values.
    void SetFetchOutcome(FetchStatus status);
    // On: fetch completions wait for CompleteFetch instead of the next drain.
    void SetHoldFetches(bool hold);
    // Completes the oldest held fetch now; false when none is held.
    bool CompleteFetch();

    int FetchCount() const;
    double LastCacheExpiration() const;

private:
    struct Held {
        FetchStatus status;
        RemoteValues values;
        std::function<void(FetchStatus)> done;
    };
    void Finish(Held held);

    MainThreadQueuePtr queue_;
    RemoteValues server_;
    RemoteValueStore store_;
    RemoteConfigSettings settings_;
    DependencyStatus dependencies_ = DependencyStatus::Available;
    FetchStatus outcome_ = FetchStatus::Completed;
    bool hold_ = false;
    std::deque<Held> held_;
    int fetchCount_ = 0;
    double lastCacheExpiration_ = -1;
    std::shared_ptr<bool> alive_;  // queued completions check it
};

}  // namespace kp
