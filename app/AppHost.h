// app: one installation of the game on this machine: stored settings, the platform services
// and the sound system, and the runs of the app on top of them. The desktop game and the
// scenario runner are thin mains around it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace kp {

class World;
class SettingsStore;
class FileStore;
class SimulatedAdNetwork;
class RemoteConfigService;
class AnalyticsService;
class UrlOpener;
class PictureDownloader;
class Mixer;
class ClipLibrary;
class SoundBank;

struct AppOptions {
    std::uint64_t seed = 0;
    // Where stored settings and the analytics file live; empty keeps settings in memory and
    // writes no analytics file.
    std::filesystem::path dataDir;
    // How the settings file is opened there (tests put a failing file layer under it).
    SettingsStore::OpenOptions settings;
    // Baked pictures and sounds; empty uses the folder the build baked into.
    std::filesystem::path assetDir;
    // Remote configuration address (http:// or a file); empty means "not configured".
    std::string remoteConfigAddress;
    // Makes the remote configuration service for a run instead of the real client (tests, runner).
    std::function<std::unique_ptr<RemoteConfigService>(World&)> makeRemoteConfig;
    // Makes the address opener instead of the system one (the runner traces instead of opening).
    std::function<std::unique_ptr<UrlOpener>()> makeUrlOpener;
    // Wraps the analytics service (the runner traces every event).
    std::function<std::unique_ptr<AnalyticsService>(std::unique_ptr<AnalyticsService>)> wrapAnalytics;
    // Called with each new run's world before its first scene loads (traces, clocks).
    std::function<void(World&)> onRunStarting;
};

class AppHost {
public:
    explicit AppHost(AppOptions options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Starts a run: a fresh world (statics reset), services installed, the launch scene loaded.
    void StartRun();
    // Ends the current run, as closing the app does; stored settings stay.
    void EndRun();
    bool running() const { return world_ != nullptr; }

    World* world() { return world_.get(); }
    SettingsStore& settings() { return *store_; }
    // The game's own files: under the data folder, or in memory without one.
    FileStore& files() { return *files_; }
    SimulatedAdNetwork* ads() { return ads_.get(); }
    RemoteConfigService* remoteConfig() { return remote_.get(); }
    Mixer& mixer() { return *mixer_; }
    SoundBank& soundBank() { return *bank_; }
    ClipLibrary& clips() { return *clips_; }
    const AppOptions& options() const { return options_; }
    // The seed of the next run.
    void SetSeed(std::uint64_t seed) { options_.seed = seed; }
    // The ad network's behaviour is kept across runs, as the network's own state would be.
    void SetInterstitialFill(bool fills);
    void SetRewardedAvailable(bool available);

private:
    void OpenStore();
    void LoadSounds();

    AppOptions options_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<FileStore> files_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SimulatedAdNetwork> ads_;
    std::unique_ptr<RemoteConfigService> remote_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<PictureDownloader> pictures_;
    bool interstitialFill_ = true;
    bool rewardedAvailable_ = true;
};

// The folder the build baked the assets into.
std::filesystem::path DefaultAssetDir();

}  // namespace kp
