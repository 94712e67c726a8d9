// album: the controller of the tracing screen ("Game"): it puts the picture chosen on the
// album on the tracing board, and when the last stroke is traced it says the letter, digit or
// shape, keeps the stars, and shows the win dialog through the game-screen manager. From the
// dialog the child colours the picture in, goes on to the next one or back to the album.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class AudioSource;
class ParticleSystem;

namespace trace {
class TraceBoard;
}

class TraceGame : public Behaviour {
    KP_CLASS(TraceGame)
public:
    struct Picture {
        std::string name;
        std::string path;  // the strokes, in a 100 x 100 box (see trace::ParsePath)
        std::string say;   // the baked clip of its name, spoken (read when it is said)
    };
    // The picture the album chose, traced when the screen opens.
    static RunStatic<int> picture;
    static constexpr int kFullAdsPlacement = 17;
    static constexpr float kWinDelay = 1.5f;  // the finished picture and its name before the dialog

    std::vector<Picture> pictures;  // the album's, in its order
    float pictureSize = 580.f;      // pixels the 100 box takes on the board
    Ref<trace::TraceBoard> board;
    Ref<AudioSource> voice;
    ClipPtr cheerClip;
    Ref<ParticleSystem> confetti;
    std::vector<Ref<GameObject>> winStars;  // the win dialog's lit stars, first to third

    // Interstitial placement 17 (a control of the win dialog is bound to it).
    void full_ads();
    // The dialog goes; the traced picture waits for the colouring fill.
    void Colour_it();
    // The next picture of the album: the screen opens again on it.
    void Next_picture();
    // The win dialog with the stars earned (called a moment after the last stroke).
    void Show_win();

    int current() const { return current_; }

    void Start() override;

private:
    void Open(int index);
    void Traced(int stars);
    void CloseWin();

    int current_ = -1;
    int stars_ = 0;
};

}  // namespace kp
