// shell: the small second player (the picture puzzle's): a source for short sounds, one for
// music, and a table of clips by key; both play only while the stored "Music" reads 1.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

// One entry of the clip table, set in the scene.
struct AudioClipsa {
    std::string clipName;
    ClipPtr clip;
};

class Audio_Controller : public Behaviour {
    KP_CLASS(Audio_Controller)
public:
    // The live player, set when created.
    static RunStatic<Ref<Audio_Controller>> Instance;

    Ref<AudioSource> soundSource;
    Ref<AudioSource> musicSource;
    std::vector<AudioClipsa> clipsData;

    // Cuts the short sound off and plays the clip of `strName` instead.
    void PlayOneShot(const std::string& strName);
    // Stops the music and plays the clip of `str` instead.
    void BGmusic(const std::string& str);

    void Awake() override;
    void Start() override;

private:
    void BuildKeys();
    void PlayOn(const Ref<AudioSource>& source, const char* which, const std::string& key);

    std::map<std::string, ClipPtr, std::less<>> clipsKey;
    bool keysBuilt_ = false;
};

}  // namespace kp
