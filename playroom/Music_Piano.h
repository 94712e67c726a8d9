// playroom: the piano that plays whole pieces: a tap starts a piece, a tap on the same piece
// stops the sound.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class GameObject;

class Music_Piano : public Behaviour {
    KP_CLASS(Music_Piano)
public:
    static constexpr int kNoPiece = 5;

    std::vector<ClipPtr> music_piano;
    Ref<AudioSource> audio;  // its own, taken before the first frame
    TemplateRef partical;    // thrown at the touch point
    Ref<GameObject> Trumpet_music;
    int tap = kNoPiece;  // the piece last started

    void Tap_Music(int i);

    void OnEnable() override;
    void Start() override;

private:
    void ThrowEffect();
    bool saidNoCamera_ = false;
};

}  // namespace kp
