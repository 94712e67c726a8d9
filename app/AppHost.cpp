/*
 * Builds the long-lived parts of the app once, in the constructor: settings, files, mixer, clips
 * and sound bank. The raw pointers given to holders such as Prefs, UserFiles and Audio leave
 * ownership with the members here. StartRun puts a fresh World and its platform services on top of
 * them, and EndRun takes that upper layer down again while the stored data and loaded sounds stay.
 * Both the destructor and StartRun go through EndRun, so at most one run exists at a time.
 */
#include "app/AppHost.h"

#include "content/Content.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/HttpPictureDownloader.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/SystemUrlOpener.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StorageModule.h"
#include "engine/storage/UserFiles.h"
#include "engine/ui/EventSystem.h"
#include "shell/AudioControl.h"

namespace kp {

std::filesystem::path DefaultAssetDir() {
#ifdef KP_ASSET_DIR
    return KP_ASSET_DIR;
#else
    return "assets";
#endif
}

// The asset folder is settled first because LoadSounds and the atlas path are both built from it.
// The bank takes references to the mixer and the clips, so those two must exist before it.
AppHost::AppHost(AppOptions options) : options_(std::move(options)) {
    if (options_.assetDir.empty()) options_.assetDir = DefaultAssetDir();
    OpenStore();
    mixer_ = std::make_unique<Mixer>();
    clips_ = std::make_unique<ClipLibrary>();
    bank_ = std::make_unique<SoundBank>(*mixer_, *clips_);
    LoadSounds();
    Audio::SetMixer(mixer_.get());
    Audio::SetClips(clips_.get());
    // Picture sizes for content and images; the pixels themselves are the desktop backend's.
    auto pictures = std::make_shared<SpriteLibrary>();
    pictures->Load(options_.assetDir / "atlas.json");
    SpriteLibrary::SetCurrent(std::move(pictures));
}

// The run ends first, while the mixer that EndRun silences still exists. The holders are cleared
// in the body because the members they point to are destroyed only after it returns.
AppHost::~AppHost() {
    EndRun();
    UserFiles::Install(nullptr);
    SpriteLibrary::SetCurrent(nullptr);
    Audio::SetClips(nullptr);
    Audio::SetMixer(nullptr);
}

void AppHost::OpenStore() {
    // An empty data folder selects memory for both settings and files, so neither outlives this
    // host.
    store_ =
        options_.dataDir.empty() ? SettingsStore::InMemory() : SettingsStore::Open(options_.dataDir, options_.settings);
    Prefs::Install(store_.get());
    if (options_.dataDir.empty())
        files_ = std::make_unique<MemoryFileStore>();
    else
        files_ = std::make_unique<FolderFileStore>(options_.dataDir);
    UserFiles::Install(files_.get());
}

void AppHost::LoadSounds() {
    const auto folder = options_.assetDir / "sounds";
    // The sounds subfolder wins over the asset root when both hold sounds.json, and LoadFolder
    // gets whichever folder has it.
    if (std::filesystem::exists(folder / "sounds.json") || std::filesystem::exists(options_.assetDir / "sounds.json")) {
        clips_->LoadFolder(std::filesystem::exists(folder / "sounds.json") ? folder : options_.assetDir);
    } else {
        Debug::Log("no baked sounds in " + options_.assetDir.string() + ": sound groups play nothing");
    }
    // The groups are added on either path, so a missing sounds.json still leaves the bank with its
    // groups.
    content::AddSoundGroups(*bank_);
}

void AppHost::SetInterstitialFill(bool fills) {
    // The flag is kept even with no run active, because each StartRun makes a new ad network and
    // copies the flag into it.
    interstitialFill_ = fills;
    if (ads_) ads_->SetInterstitialFill(fills);
}

void AppHost::SetRewardedAvailable(bool available) {
    rewardedAvailable_ = available;
    if (ads_) ads_->SetRewardedAvailable(available);
}

void AppHost::StartRun() {
    // Makes a second StartRun a restart; with no run active, EndRun returns at once.
    EndRun();
    world_ = std::make_unique<World>(options_.seed);
    World& w = *world_;
    // The bank outlives the world, so this lambda is usable only while the run lasts. Each
    // StartRun replaces it with one bound to the new world.
    bank_->SetRandom([&w](int lo, int hi) { return w.random().Range(lo, hi); });

    ads_ = std::make_unique<SimulatedAdNetwork>(w.mainQueue());
    ads_->SetInterstitialFill(interstitialFill_);
    ads_->SetRewardedAvailable(rewardedAvailable_);
    remote_ = options_.makeRemoteConfig
                  ? options_.makeRemoteConfig(w)
                  : std::make_unique<HttpRemoteConfig>(w.mainQueue(), options_.remoteConfigAddress);
    std::unique_ptr<AnalyticsService> analytics;
    if (options_.dataDir.empty())
        analytics = std::make_unique<RecordingAnalytics>();
    else
        analytics = std::make_unique<JsonLinesAnalytics>(options_.dataDir / "analytics.jsonl");
    // The wrapper takes ownership of the inner service, and what it returns is what gets
    // installed.
    analytics_ = options_.wrapAnalytics ? options_.wrapAnalytics(std::move(analytics)) : std::move(analytics);
    urls_ = options_.makeUrlOpener ? options_.makeUrlOpener() : std::make_unique<SystemUrlOpener>();
    pictures_ = std::make_unique<HttpPictureDownloader>(w.mainQueue());
    // Installed before the modules and the first scene are made, so code they start can already
    // reach the services.
    Services::Install({ads_.get(), remote_.get(), analytics_.get(), urls_.get(), pictures_.get()});
    AudioControl::SetBank(bank_.get());

    // Engine modules run in the order they are made: input and pointer events first, drawing last.
    w.Get<InputModule>();
    w.Get<EventSystem>();
    w.Get<PhysicsModule>();
    w.Get<AnimModule>();
    w.Get<RenderModule>();
    w.Get<StorageModule>();
    content::AddScenes(w.scenes());
    if (options_.onRunStarting) options_.onRunStarting(w);
    w.scenes().LoadScene(0);
}

void AppHost::EndRun() {
    // A null world_ means no run, which makes repeated calls harmless.
    if (!world_) return;
    mixer_->StopAll();  // silently: closing the app is not the app stopping its sounds
    // The world goes while the services and the bank are still installed, so its teardown can
    // still reach them.
    world_.reset();
    AudioControl::SetBank(nullptr);
    // The empty set replaces the pointers before their owners are reset below; the other order
    // would leave Services pointing at destroyed objects.
    Services::Install({});
    pictures_.reset();
    urls_.reset();
    analytics_.reset();
    remote_.reset();
    ads_.reset();
}

}  // namespace kp
