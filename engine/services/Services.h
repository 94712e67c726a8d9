// services: the platform services the running app uses, installed by its main (the desktop
// game, the scenario runner, a test). Game code reaches them here; with nothing installed
// each getter returns a quiet built-in that does nothing and logs once.
#pragma once

namespace kp {

class AdNetwork;
class RemoteConfigService;
class AnalyticsService;
class UrlOpener;
class PictureDownloader;

class Services {
public:
    struct Set {
        AdNetwork* ads = nullptr;
        RemoteConfigService* remoteConfig = nullptr;
        AnalyticsService* analytics = nullptr;
        UrlOpener* urls = nullptr;
        PictureDownloader* pictures = nullptr;
    };
    // The services stay owned by the caller; Install({}) goes back to the built-ins.
    static void Install(const Set& set);
    static AdNetwork& Ads();
    static RemoteConfigService& RemoteConfig();
    static AnalyticsService& Analytics();
    static UrlOpener& Urls();
    static PictureDownloader& Pictures();
};

}  // namespace kp
