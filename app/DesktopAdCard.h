// app: the simulated network's ad on screen: a full-screen card with a countdown and, once
// the countdown ends, a close button. A rewarded video earns its reward when its countdown
// ends. Time counts in frames of the game loop, so a replayed session sees the same card.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace kp {

class SimulatedAdNetwork;
enum class ShownAdKind;

class DesktopAdCard {
public:
    static constexpr int kFramesPerSecond = 50;
    static constexpr int kInterstitialSeconds = 3;
    static constexpr int kRewardedSeconds = 5;
    // The close button: a circle in the top right corner of the screen.
    static constexpr Rect kCloseButton{1160, 600, 80, 80};

    // What the card did this frame, for the session's recording.
    enum class Action { None, Reward, Close };

    // `acts` false: the card only shows the countdown; a replayed script rewards and closes.
    // `instant`: ads answer at once without a card (the --ads off mode).
    void Configure(bool acts, bool instant) {
        acts_ = acts;
        instant_ = instant;
    }

    // Once a frame before the game's frame: follows the network's shown ad, counts down.
    Action Update(SimulatedAdNetwork* ads);
    // A press while the card is up; true when the card took it (always while it is up).
    bool Press(Vector2 screen, SimulatedAdNetwork* ads, Action& action);
    // The back key while the card is up: closes it once it may be closed.
    Action Back(SimulatedAdNetwork* ads);
    bool shown() const { return kind_ != 0; }
    bool closable() const { return shown() && remaining_ <= 0; }
    int secondsLeft() const { return (remaining_ + kFramesPerSecond - 1) / kFramesPerSecond; }

    // The card's items, above everything the game draws.
    void AppendTo(DrawList& list) const;

private:
    int kind_ = 0;  // 0 none, 1 interstitial, 2 rewarded video
    int remaining_ = 0;
    bool rewarded_ = false;
    bool acts_ = true;
    bool instant_ = false;
};

}  // namespace kp
