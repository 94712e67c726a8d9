// services: the remote configuration client: fetch, activate, read numbers by key.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kp {

enum class DependencyStatus { Available, NotConfigured, InvalidAddress, UnavailableOther };
enum class FetchStatus { Completed, Faulted, Cancelled };

std::string_view ToString(DependencyStatus status);
std::string_view ToString(FetchStatus status);

struct RemoteConfigSettings {
    bool developerMode = false;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Completions run on the main thread at a later queue drain, never inside the call.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual RemoteConfigSettings Settings() const = 0;
    virtual void SetSettings(const RemoteConfigSettings& settings) = 0;
    // A cache expiration of 0 always asks the source.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;
    // Makes the last fetched values current; false when nothing new was fetched since.
    virtual bool Activate() = 0;
    // The current value; 0 for a key never activated.
    virtual double GetValue(const std::string& key) const = 0;
};

}  // namespace kp
