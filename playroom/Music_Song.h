// playroom: a song button of the music room: each tap plays the next song of its own list, which
// it remembers across runs; a second tap while it plays moves on and stops it.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class AudioSource;
class GameObject;

class Music_Song : public Behaviour {
    KP_CLASS(Music_Song)
public:
    // "index_song" runs 0..9 and wraps.
    static constexpr int kSongTapWrap = 10;

    int id = 0;              // 1 to 4: selects the stored key "music1" .. "music4"
    Ref<AudioSource> audio;  // its own, taken before the first frame
    std::vector<ClipPtr> music_song;
    std::string tap_on, tap_off;  // the face when silent and while playing
    Ref<GameObject> img;          // its own image, taken before the first frame
    int tap = 0;                  // taps since it last fell silent
    Ref<GameObject> partical;     // shown while it plays

    // The song the stored value points at and the value to store after it; a value outside the
    // list (old or edited data) starts the list again (logged).
    struct Step {
        int play;
        int next;
    };
    static Step NextSong(int stored, int count);

    void Tap();

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace kp
