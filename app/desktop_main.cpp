// kidplay: the desktop game. A resizable window (or full screen), the game at 50 frames a
// second, sound through the audio device; or, with --screenshot, one frame drawn offscreen.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/AppHost.h"
#include "app/DesktopFiles.h"
#include "app/DesktopInput.h"
#include "app/DesktopOptions.h"
#include "app/DesktopRecorder.h"
#include "app/DesktopScriptPlayer.h"
#include "app/DesktopSession.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/input/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataDirLock.h"
#include "shell/EscapeEvent.h"

#ifndef KP_VERSION
#define KP_VERSION "0"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The baked content: next to the binary when installed, else the build tree (or where a flag
// or KIDPLAY_ASSETS says). Empty, after a clear message naming the folders tried, when none has it.
std::filesystem::path FindContent(const kp::DesktopOptions& o) {
    std::filesystem::path binaryDir;
    if (char* base = SDL_GetBasePath()) {
        binaryDir = base;
        SDL_free(base);
    }
    const kp::AssetSearch search = kp::FindAssets(
        o.assetDir,
        [](const char* name) -> std::optional<std::string> {
            const char* v = SDL_getenv(name);
            return v ? std::optional<std::string>(v) : std::nullopt;
        },
        binaryDir, kp::DefaultAssetDir());
    if (search.found) return *search.found;
    std::fprintf(stderr, "kidplay: the game's pictures and sounds (atlas.json and its files) are not in\n");
    for (const auto& dir : search.tried) std::fprintf(stderr, "  %s\n", dir.string().c_str());
    std::fprintf(stderr,
                 "Install the game (cmake --install), or name the folder with --assets DIR or KIDPLAY_ASSETS.\n");
    return {};
}

kp::DesktopConfig ConfigFrom(const kp::DesktopOptions& o, bool forScreenshot, const std::filesystem::path& assets) {
    kp::DesktopConfig c;
    c.assetDir = assets;
    c.seed = o.seed ? *o.seed : std::random_device{}();
    // A screenshot leaves the player's own settings alone unless a folder is named.
    if (o.dataDir || !forScreenshot) c.dataDir = kp::DataDir::Resolve(o.dataDir);
    c.remoteConfig = o.remoteConfig;
    c.ads = o.ads;
    c.skipLaunchWait = o.skipLaunchWait;
    return c;
}

// The atlas index and its resident pages are read on a worker thread while the session starts
// (sounds, settings); the other pages are decoded when a scene first draws from them.
std::future<kp::SdlAtlas> ReadAtlasAsync(const std::filesystem::path& assets) {
    return std::async(std::launch::async, [assets] { return kp::SdlAtlas::Read(assets / "atlas.json"); });
}

// The window's icon, from the app's own picture on the atlas's resident pages.
void SetWindowIcon(SDL_Window* window, const kp::SdlAtlas& atlas) {
    for (const kp::SdlAtlas::Picture& p : atlas.pictures) {
        if (p.name != "app_icon_64" || p.page < 0 || static_cast<std::size_t>(p.page) >= atlas.pages.size()) continue;
        const kp::SdlAtlas::Page& page = atlas.pages[static_cast<std::size_t>(p.page)];
        if (page.pixels.empty() || p.x < 0 || p.y < 0 || p.x + p.w > page.width || p.y + p.h > page.height) return;
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(page.pixels.data() +
                                       static_cast<std::size_t>(p.y) * static_cast<std::size_t>(page.width) +
                                       static_cast<std::size_t>(p.x)),
            p.w, p.h, 32, page.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) return;
        SDL_SetWindowIcon(window, icon);  // SDL copies the pixels
        SDL_FreeSurface(icon);
        return;
    }
}

std::unique_ptr<std::ifstream> OpenScript(const std::string& file) {
    auto in = std::make_unique<std::ifstream>(file);
    if (!*in) {
        std::fprintf(stderr, "kidplay: cannot read %s\n", file.c_str());
        return nullptr;
    }
    return in;
}

// Held for the whole session: a second copy on the same folder would overwrite this one's unlocks.
bool LockDataDir(const kp::DesktopConfig& config, std::unique_ptr<kp::DataDirLock>& lock) {
    if (config.dataDir.empty()) return true;
    std::string error;
    lock = kp::DataDirLock::Acquire(config.dataDir, error);
    if (!lock) std::fprintf(stderr, "kidplay: %s\n", error.c_str());
    return lock != nullptr;
}

int Screenshot(const kp::DesktopOptions& o) {
    const std::filesystem::path assets = FindContent(o);
    if (assets.empty()) return 1;
    const kp::DesktopConfig config = ConfigFrom(o, true, assets);
    std::unique_ptr<kp::DataDirLock> lock;
    if (!LockDataDir(config, lock)) return 1;
    kp::DesktopLog log(config.dataDir, o.verbose);
    auto backend = kp::SdlRenderBackend::Offscreen();
    if (!backend) return std::fprintf(stderr, "kidplay: cannot draw offscreen: %s\n", SDL_GetError()), 1;
    auto atlas = ReadAtlasAsync(assets);
    kp::DesktopSession session(config);
    backend->UseAtlas(atlas.get());
    std::unique_ptr<std::ifstream> in;
    std::unique_ptr<kp::DesktopScriptPlayer> player;
    if (!o.script.empty()) {
        if (!(in = OpenScript(o.script))) return 1;
        player = std::make_unique<kp::DesktopScriptPlayer>(session, *in);
    } else {
        session.Launch();
    }
    const std::int64_t last = session.frames() + std::max<std::int64_t>(1, std::llround(o.after * 50));
    // Every frame runs, only the last is drawn: earlier ones would cost time and show nothing.
    // A script that ends before --after leaves the game running on to it.
    bool scriptDone = !player;
    auto step = [&] {
        if (!scriptDone) {
            if (player->Step()) return true;
            scriptDone = true;
        }
        session.Frame();
        return session.running();
    };
    while (session.frames() + 1 < last && step()) {}
    session.SetOutput(backend.get());
    if (!step() && session.running()) session.Frame();
    if (!backend->SavePng(o.screenshot))
        return std::fprintf(stderr, "kidplay: cannot write %s\n", o.screenshot.c_str()), 1;
    return 0;
}

class Pacer {
public:
    void Wait() {
        next_ += std::chrono::microseconds(20'000);
        const auto now = Clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else if (now - next_ > std::chrono::milliseconds(100))
            next_ = now;  // a long stall is not caught up with a burst of frames
    }

private:
    Clock::time_point next_ = Clock::now();
};

int Play(const kp::DesktopOptions& o) {
    // Files first, so a bad name ends the start before any window opens. Both outlive the session.
    std::unique_ptr<kp::DesktopRecorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<kp::DesktopRecorder>(o.record);
        if (!recorder->ok()) return std::fprintf(stderr, "kidplay: cannot write %s\n", o.record.c_str()), 1;
    }
    std::unique_ptr<std::ifstream> in;
    if (!o.script.empty() && !(in = OpenScript(o.script))) return 1;
    const std::filesystem::path assets = FindContent(o);
    if (assets.empty()) return 1;
    const kp::DesktopConfig config = ConfigFrom(o, false, assets);
    std::unique_ptr<kp::DataDirLock> lock;
    if (!LockDataDir(config, lock)) return 1;
    kp::DesktopLog log(config.dataDir, o.verbose);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "kidplay: no display to open a window on (%s).\n"
                     "Start it from a desktop session, or draw one frame without a display with\n"
                     "  kidplay --screenshot FILE.png --after SECONDS\n",
                     SDL_GetError());
        return 1;
    }
    // SDL falls back to a driver without any screen; unless asked for, that is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "kidplay: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Draw one frame without a display with\n"
                     "  kidplay --screenshot FILE.png --after SECONDS\n");
        SDL_Quit();
        return 1;
    }
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Full screen opens at the screen's own size at its corner: without a window manager
    // nothing resizes a 1280x720 window to the screen, and it would come out cropped.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = 1280, height = 720;
    SDL_Rect bounds;
    if (o.fullscreen && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        x = bounds.x, y = bounds.y, width = bounds.w, height = bounds.h;
    }
    SDL_Window* window = SDL_CreateWindow("kidplay", x, y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "kidplay: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        auto backend = kp::SdlRenderBackend::ForWindow(window);
        if (!backend) {
            std::fprintf(stderr, "kidplay: cannot draw into the window: %s\n", SDL_GetError());
            SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
        if (o.kiosk) SDL_SetWindowGrab(window, SDL_TRUE);  // the pointer stays in the game
        // Leaving a kiosk asks a grown-up first.
        kp::EscapeEvent::askGateToLeave = o.kiosk;
        auto atlas = ReadAtlasAsync(assets);
        kp::DesktopSession session(config);
        kp::SdlAtlas pictures = atlas.get();
        SetWindowIcon(window, pictures);
        backend->UseAtlas(std::move(pictures));
        session.SetOutput(backend.get());
        kp::DesktopInput input;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        input.SetWindowSize(w, h);

        if (recorder) {
            recorder->Header(config.seed, config.ads != kp::DesktopAds::Unready, config.ads != kp::DesktopAds::Unready);
            session.SetRecorder(recorder.get());
        }
        std::unique_ptr<kp::DesktopScriptPlayer> player;
        if (in) {
            player = std::make_unique<kp::DesktopScriptPlayer>(session, *in);
        } else {
            session.Launch();
        }
        // Opened last and closed first: the device's thread reads the session's mixer.
        kp::SdlAudioOutput audio(session.host().mixer());
        session.SetAudioDevice(audio.Open());

        Pacer pacer;
        bool done = false, minimised = false;
        bool keptAwake = !SDL_IsScreenSaverEnabled();
        while (!done) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                const auto event = input.Translate(e);
                if (!event) continue;
                // Closing the window asks, as the menu's back key does; a replay just ends.
                if (event->kind == kp::DesktopEvent::Kind::Quit) {
                    if (player || !session.running())
                        done = true;
                    else
                        session.RequestClose();
                }
                if (event->kind == kp::DesktopEvent::Kind::Resized) backend->UpdateWindowSize();
                // Minimised, the game stops as a phone app in the background does: no frames, no sound.
                if (event->kind == kp::DesktopEvent::Kind::Paused) minimised = true;
                if (event->kind == kp::DesktopEvent::Kind::Resumed) minimised = false;
                if (event->kind == kp::DesktopEvent::Kind::Paused || event->kind == kp::DesktopEvent::Kind::Resumed)
                    audio.SetPaused(minimised);
                if (!player) session.Handle(*event);
            }
            if (minimised) {
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            if (player) {
                if (!player->Step()) done = true;
            } else {
                session.Frame();
            }
            // The launch asks for a screen that never sleeps; the desktop's screen saver follows.
            const bool awake = kp::Screen::sleepTimeout() == kp::SleepTimeout::NeverSleep;
            if (awake != keptAwake) {
                keptAwake = awake;
                if (awake)
                    SDL_DisableScreenSaver();
                else
                    SDL_EnableScreenSaver();
            }
            done = done || session.quit() || !session.running();
            pacer.Wait();
        }
        audio.Close();
        session.SetAudioDevice(false);
        if (recorder) recorder->Finish();
        if (player) status = player->errors().empty() ? 0 : 2;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    kp::DesktopOptions o;
    std::string error;
    if (!kp::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
        std::fprintf(stderr, "kidplay: %s\n%s", error.c_str(), kp::kDesktopUsage);
        return 1;
    }
    if (o.help) return std::fputs(kp::kDesktopUsage, stdout), 0;
    if (o.version) return std::printf("kidplay %s\n", KP_VERSION), 0;
    if (!o.screenshot.empty()) return Screenshot(o);
    return Play(o);
}
