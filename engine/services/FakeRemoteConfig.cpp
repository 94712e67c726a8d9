/*
 * Plays the server side of a fetch in memory. The setters prepare what the next Fetch takes along,
 * and Finish passes it to the value store and then to the caller's callback. Completions run from
 * the queue or, while holding is on, from CompleteFetch, oldest first.
 */
#include "engine/services/FakeRemoteConfig.h"

#include <utility>

namespace kp {

FakeRemoteConfig::FakeRemoteConfig(MainThreadQueuePtr queue)
    : queue_(std::move(queue)), alive_(std::make_shared<bool>(true)) {}

void FakeRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Captures only copies, so unlike the task in Fetch it needs no check that this object still
    // exists.
    queue_->Post([status = dependencies_, done = std::move(done)] { done(status); });
}

RemoteConfigSettings FakeRemoteConfig::Settings() const { return settings_; }
void FakeRemoteConfig::SetSettings(const RemoteConfigSettings& settings) { settings_ = settings; }

void FakeRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpirationSeconds;
    // Outcome and values are copied now, so a server value set after this call reaches only a
    // later fetch.
    Held held{outcome_, server_, std::move(done)};
    if (hold_) {
        held_.push_back(std::move(held));
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    queue_->Post([this, alive, held = std::move(held)]() mutable {
        // The task uses `this` at a later time; the weak pointer has expired once the object is
        // gone.
        if (!alive.expired()) Finish(std::move(held));
    });
}

bool FakeRemoteConfig::Activate() { return store_.Activate(); }
double FakeRemoteConfig::GetValue(const std::string& key) const { return store_.Get(key); }
void FakeRemoteConfig::SetServerValue(const std::string& key, double value) { server_[key] = value; }
void FakeRemoteConfig::SetDependencyStatus(DependencyStatus status) { dependencies_ = status; }
void FakeRemoteConfig::SetFetchOutcome(FetchStatus status) { outcome_ = status; }
void FakeRemoteConfig::SetHoldFetches(bool hold) { hold_ = hold; }

bool FakeRemoteConfig::CompleteFetch() {
    if (held_.empty()) return false;
    // Taken out before Finish, because the callback may fetch again and change held_.
    Held held = std::move(held_.front());
    held_.pop_front();
    Finish(std::move(held));
    return true;
}

int FakeRemoteConfig::FetchCount() const { return fetchCount_; }
double FakeRemoteConfig::LastCacheExpiration() const { return lastCacheExpiration_; }

void FakeRemoteConfig::Finish(Held held) {
    // Values are stored before the callback runs, so it can call Activate straight away.
    if (held.status == FetchStatus::Completed) store_.SetFetched(std::move(held.values));
    if (held.done) held.done(held.status);
}

}  // namespace kp
