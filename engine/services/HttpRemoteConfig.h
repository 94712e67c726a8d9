// services: remote configuration read from http(s)://host:port/path or a local file (path or
// file:// address). The document is a JSON object; its number members are the values.
#pragma once
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/BackgroundWorker.h"
#include "engine/services/HttpFetch.h"
#include "engine/services/RemoteConfigService.h"

namespace kp {

class HttpRemoteConfig final : public RemoteConfigService {
public:
    // An empty address means not configured.
    HttpRemoteConfig(MainThreadQueuePtr queue, std::string address, HttpLimits limits = DefaultLimits());
    ~HttpRemoteConfig() override;

    static HttpLimits DefaultLimits();

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    RemoteConfigSettings Settings() const override;
    // Developer mode logs every fetched value.
    void SetSettings(const RemoteConfigSettings& settings) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
    bool Activate() override;
    double GetValue(const std::string& key) const override;

private:
    struct State;
    struct Source;

    MainThreadQueuePtr queue_;
    HttpLimits limits_;
    std::shared_ptr<Source> source_;
    std::shared_ptr<State> state_;
    BackgroundWorker worker_;  // last: joined before the members above go
};

}  // namespace kp
