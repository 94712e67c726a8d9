/*
 * Hands out the installed platform services, with a built-in for each pointer left null. The
 * getters read one global set at each call, so Install shows at the next getter call, while a
 * reference taken earlier still points at the old service. The built-ins drop requests, and those
 * that report do so through Once.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/UrlOpener.h"

namespace kp {
namespace {

// The flag belongs to the built-in object, so each service logs its own line once, however many
// requests it drops.
void Once(bool& said, const char* what) {
    if (said) return;
    said = true;
    Debug::Log(std::string("no ") + what + " installed: requests are dropped");
}

class NoAds final : public AdNetwork {
public:
    void SetListener(AdNetworkListener*) override {}
    void Init(const std::string&, const std::vector<AdUnitKind>&) override { Once(said_, "ad network"); }
    void SetNetworkStateTracking(bool) override {}
    void ValidateIntegration() override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    bool IsInterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideo() override {}
    void OnApplicationPause(bool) override {}

private:
    bool said_ = false;
};

class NoRemote final : public RemoteConfigService {
public:
    // The callback is dropped here and in Fetch, so with this built-in no status ever arrives and
    // callers must not block on one.
    void CheckDependencies(std::function<void(DependencyStatus)>) override { Once(said_, "remote configuration"); }
    RemoteConfigSettings Settings() const override { return {}; }
    void SetSettings(const RemoteConfigSettings&) override {}
    void Fetch(double, std::function<void(FetchStatus)>) override {}
    bool Activate() override { return false; }
    double GetValue(const std::string&) const override { return 0; }

private:
    bool said_ = false;
};

class NoAnalytics final : public AnalyticsService {
public:
    void LogEvent(const std::string&, const AnalyticsParams&) override { Once(said_, "analytics"); }

private:
    bool said_ = false;
};

class NoUrls final : public UrlOpener {
protected:
    void Launch(const std::string&) override { Once(said_, "address opener"); }

private:
    bool said_ = false;
};

class NoPictures final : public PictureDownloader {
public:
    void Download(const std::string&, Done done) override {
        Once(said_, "picture downloader");
        World* w = World::Current();
        // The empty result is posted, not delivered inside the call. Without a current world there
        // is no queue, and done is not called at all.
        if (done && w) w->mainQueue()->Post([done] { done(std::nullopt); });
    }

private:
    bool said_ = false;
};

Services::Set g_set;

template <class T, class Builtin>
T& Pick(T* installed) {
    // Each pair of template arguments has its own static object, which lives until the program
    // ends, so its logged flag survives from call to call.
    static Builtin builtin;
    return installed ? *installed : builtin;
}

}  // namespace

// Replaces the whole set: installing one with only ads filled returns the other four services to
// their built-ins. Only pointers are copied, so the services must outlive their use through the
// getters.
void Services::Install(const Set& set) { g_set = set; }
AdNetwork& Services::Ads() { return Pick<AdNetwork, NoAds>(g_set.ads); }
RemoteConfigService& Services::RemoteConfig() { return Pick<RemoteConfigService, NoRemote>(g_set.remoteConfig); }
AnalyticsService& Services::Analytics() { return Pick<AnalyticsService, NoAnalytics>(g_set.analytics); }
UrlOpener& Services::Urls() { return Pick<UrlOpener, NoUrls>(g_set.urls); }
PictureDownloader& Services::Pictures() { return Pick<PictureDownloader, NoPictures>(g_set.pictures); }

}  // namespace kp
