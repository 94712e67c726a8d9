/*
 * Steps through a song list whose position is stored under "music" plus the id, and keeps the
 * button's face in step with the sound. Tap plays and advances. Update polls the source each frame
 * and clears the tap count once it is silent, so a tap after a song has ended counts as a first
 * one again.
 */
#include "playroom/Music_Song.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "playroom/Counters.h"
#include "playroom/Looks.h"

namespace kp {

const ClassInfo& Music_Song::StaticClass() {
    static const ClassInfo info("Music_Song", {KP_OP(Music_Song, Tap)});
    return info;
}

Music_Song::Step Music_Song::NextSong(int stored, int count) {
    if (stored < 0 || stored >= count) {
        Debug::Log("Music_Song: stored song " + std::to_string(stored) + " is not in a list of " +
                   std::to_string(count) + ", starting the list again");
        stored = 0;
    }
    // With 3 songs, stored 2 plays 2 and stores 0; stored 7 plays 0 and stores 1.
    const int next = stored + 1;
    return {stored, next >= count ? 0 : next};
}

void Music_Song::OnEnable() { tap = 0; }

void Music_Song::Start() {
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
    img = Ref<GameObject>(gameObject());
}

void Music_Song::Update() {
    if (audio && audio->isPlaying()) {
        Looks::SetSprite(img.get(), tap_off);
        return;
    }
    Looks::SetSprite(img.get(), tap_on);
    tap = 0;
    if (partical) partical->SetActive(false);
}

void Music_Song::Tap() {
    int taps = playroom::SaturatingAdd(Prefs::GetInt("index_song"), 1);
    if (taps >= kSongTapWrap) taps = 0;
    Prefs::SetInt("index_song", taps);

    if (partical) partical->SetActive(true);
    ++tap;

    if (id >= 1 && id <= 4) {
        const std::string key = "music" + std::to_string(id);
        // NextSong needs a count of at least 1: for an empty list it would still answer song 0.
        if (music_song.empty()) {
            Debug::Log("Music_Song " + std::to_string(id) + ": no songs");
        } else {
            const Step step = NextSong(Prefs::GetInt(key), static_cast<int>(music_song.size()));
            if (audio) audio->PlayOneShot(music_song[step.play]);
            Prefs::SetInt(key, step.next);
        }
    }

    // The stopping tap has already used up a song above: after song 0 it stores 2, so the next tap
    // plays song 2.
    if (tap >= 2) {
        if (audio) audio->Stop();
        tap = 0;
        if (partical) partical->SetActive(false);
    }
}

}  // namespace kp
