/*
 * Reads a JSON document from an address that is sorted once, at construction, into HTTP, local
 * file or unusable. Fetch() reads on the worker, but parsing and storing happen in a closure
 * drained from the main-thread queue, so State needs no lock. The worker shares Source, which
 * nothing changes after construction, and only passes on a weak pointer to State. A drained
 * closure that finds State gone drops its callback.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigDocument.h"
#include "engine/services/RemoteValueStore.h"

namespace kp {

namespace {

constexpr std::string_view kFilePrefix = "file://";
constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 10;

}  // namespace

struct HttpRemoteConfig::Source {
    DependencyStatus status = DependencyStatus::NotConfigured;
    std::string filePath;
    std::optional<HttpAddress> http;

    static Source FromAddress(const std::string& address) {
        Source source;
        if (address.empty()) return source;
        source.status = DependencyStatus::Available;
        if (address.starts_with(kFilePrefix)) {
            source.filePath = address.substr(kFilePrefix.size());
        } else if (address.find("://") != std::string::npos) {
            source.http = ParseHttpAddress(address);
            if (!source.http) source.status = DependencyStatus::InvalidAddress;
        } else {
            source.filePath = address;
        }
        if (!source.http && source.filePath.empty()) source.status = DependencyStatus::InvalidAddress;
        return source;
    }

    FetchResult Read(const HttpLimits& limits) const {
        return http ? FetchHttp(*http, limits) : ReadFileLimited(filePath, limits.maxBytes, limits.totalTime);
    }
};

struct HttpRemoteConfig::State {
    RemoteValueStore store;
    RemoteConfigSettings settings;
    std::optional<std::chrono::steady_clock::time_point> lastFetch;

    // The negated comparison also catches NaN, so zero, negative and NaN ages all force a new
    // read. With 3600, a success 600 seconds ago is still fresh.
    bool FreshWithin(double seconds) const {
        if (!lastFetch || !(seconds > 0)) return false;
        return std::chrono::steady_clock::now() - *lastFetch < std::chrono::duration<double>(seconds);
    }

    // Runs on the queue's thread. Either failure returns before the store and lastFetch are
    // touched, so earlier values stay and the next Fetch() is not held back by the cache age.
    FetchStatus Complete(const FetchResult& fetched) {
        if (!fetched.ok) {
            Debug::Log("remote config: fetch failed: " + fetched.error);
            return FetchStatus::Faulted;
        }
        RemoteConfigDocument parsed = RemoteConfigDocument::Parse(fetched.body);
        for (const auto& note : parsed.notes) Debug::Log(note);
        if (!parsed.values) return FetchStatus::Faulted;
        if (settings.developerMode) {
            for (const auto& [key, value] : *parsed.values)
                Debug::Log("remote config: " + key + " = " + std::to_string(value));
        }
        // Moves the values out, so the developer log above has to read them first.
        store.SetFetched(std::move(*parsed.values));
        lastFetch = std::chrono::steady_clock::now();
        return FetchStatus::Completed;
    }
};

HttpRemoteConfig::HttpRemoteConfig(MainThreadQueuePtr queue, std::string address, HttpLimits limits)
    : queue_(std::move(queue)),
      limits_(limits),
      source_(std::make_shared<Source>(Source::FromAddress(address))),
      state_(std::make_shared<State>()) {}

HttpRemoteConfig::~HttpRemoteConfig() = default;

HttpLimits HttpRemoteConfig::DefaultLimits() {
    HttpLimits limits;
    limits.maxBytes = kMaxDocumentBytes;
    return limits;
}

void HttpRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    std::weak_ptr<State> weak = state_;
    DependencyStatus status = source_->status;
    queue_->Post([weak, status, done = std::move(done)] {
        if (!weak.expired()) done(status);
    });
}

RemoteConfigSettings HttpRemoteConfig::Settings() const { return state_->settings; }
void HttpRemoteConfig::SetSettings(const RemoteConfigSettings& settings) { state_->settings = settings; }

void HttpRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
    std::weak_ptr<State> weak = state_;
    if (source_->status != DependencyStatus::Available || state_->FreshWithin(cacheExpirationSeconds)) {
        // Two cases share this branch: with a usable address the last success is recent enough and
        // counts as Completed without reading; otherwise the result is Faulted. Both are still
        // posted, so done never runs inside Fetch().
        bool fresh = source_->status == DependencyStatus::Available;
        if (!fresh) Debug::Log("remote config: no usable address (" + std::string(ToString(source_->status)) + ")");
        queue_->Post([weak, fresh, done = std::move(done)] {
            if (!weak.expired()) done(fresh ? FetchStatus::Completed : FetchStatus::Faulted);
        });
        return;
    }
    worker_.Post([queue = queue_, limits = limits_, source = source_, weak, done = std::move(done)]() mutable {
        FetchResult fetched = source->Read(limits);
        queue->Post([weak, fetched = std::move(fetched), done = std::move(done)] {
            auto state = weak.lock();
            if (!state) return;
            // Complete() comes before done, so a callback that calls Activate() finds the new
            // values already handed to the store.
            FetchStatus status = state->Complete(fetched);
            done(status);
        });
    });
}

bool HttpRemoteConfig::Activate() { return state_->store.Activate(); }
double HttpRemoteConfig::GetValue(const std::string& key) const { return state_->store.Get(key); }

}  // namespace kp
