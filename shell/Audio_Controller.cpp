/*
 * Plays clips by name on two sources, one for short sounds and one for music, both governed by the
 * stored "Music" value. Awake publishes the instance and writes the first-run default before Start
 * reads it to play or stop both sources. PlayOneShot and BGmusic share PlayOn, which reads the
 * setting again on each call, so a change takes effect at the next play.
 */
#include "shell/Audio_Controller.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace kp {
namespace {

constexpr const char* kMusicKey = "Music";
constexpr const char* kInstalledKey = "IsInstalledFirst";

}  // namespace

RunStatic<Ref<Audio_Controller>> Audio_Controller::Instance;

const ClassInfo& Audio_Controller::StaticClass() {
    static const ClassInfo info("Audio_Controller", {
                                                        KP_OP(Audio_Controller, PlayOneShot),
                                                        KP_OP(Audio_Controller, BGmusic),
                                                    });
    return info;
}

void Audio_Controller::Awake() {
    Instance = Ref<Audio_Controller>(this);
    // The marker makes this happen once per installation, so a later choice to turn music off
    // survives a restart.
    if (Prefs::GetInt(kInstalledKey) == 0) {
        Prefs::SetInt(kMusicKey, 1);
        Prefs::SetInt(kInstalledKey, 1);
    }
}

void Audio_Controller::Start() {
    BuildKeys();
    const bool music = Prefs::GetInt(kMusicKey) != 0;
    for (AudioSource* source : {soundSource.get(), musicSource.get()}) {
        if (!source) continue;
        if (music)
            source->Play();
        else
            source->Stop();
    }
}

// Built once, before the first frame or at the first play if that comes earlier.
void Audio_Controller::BuildKeys() {
    if (keysBuilt_) return;
    keysBuilt_ = true;
    for (const AudioClipsa& entry : clipsData) {
        // emplace leaves an existing key untouched and returns false in `second`, which is how a
        // repeated name is noticed.
        if (!clipsKey.emplace(entry.clipName, entry.clip).second)
            Debug::Log("Audio_Controller: clip name '" + entry.clipName + "' is listed twice; the first entry is kept");
    }
}

void Audio_Controller::PlayOneShot(const std::string& strName) { PlayOn(soundSource, "sound", strName); }

void Audio_Controller::BGmusic(const std::string& str) { PlayOn(musicSource, "music", str); }

void Audio_Controller::PlayOn(const Ref<AudioSource>& source, const char* which, const std::string& key) {
    BuildKeys();
    const int music = Prefs::GetInt(kMusicKey);
    AudioSource* s = source.get();
    if (!s) {
        Debug::Log(std::string("Audio_Controller has no ") + which + " source: '" + key + "' not played");
        return;
    }
    // Stopping comes before the setting and the lookup, so the old clip ends even when music is
    // off or the name is unknown.
    s->Stop();
    if (music != 1) return;
    auto it = clipsKey.find(key);
    if (it == clipsKey.end()) {
        Debug::Log("Audio_Controller has no clip '" + key + "'");
        return;
    }
    s->clip = it->second;
    s->Play();
}

}  // namespace kp
