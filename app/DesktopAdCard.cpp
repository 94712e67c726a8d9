/*
 * Mirrors the ad the simulated network reports as shown and turns it into a card with a frame
 * countdown. Update drives the state that Press, Back and AppendTo read. Closing only tells the
 * network; the card goes away when a later Update sees that no ad is shown.
 */
#include "app/DesktopAdCard.h"

#include "engine/services/SimulatedAdNetwork.h"

namespace kp {
namespace {

constexpr int kCardLayer = DrawLayer::kOverlayBase + (1 << 24);

DrawItem Item(DrawKind kind, Rect rect, Color color, int order) {
    DrawItem item;
    item.kind = kind;
    item.rect = rect;
    item.color = color;
    item.layer = kCardLayer;
    item.order = order;
    item.source = "DesktopAdCard";
    return item;
}

DrawItem Label(const std::string& text, Rect rect, float size, int order) {
    DrawItem item = Item(DrawKind::Text, rect, Color::White(), order);
    item.text = text;
    item.fontSize = size;
    return item;
}

}  // namespace

DesktopAdCard::Action DesktopAdCard::Update(SimulatedAdNetwork* ads) {
    const ShownAdKind now = ads ? ads->ShownAd() : ShownAdKind::None;
    const int kind = now == ShownAdKind::Interstitial ? 1 : now == ShownAdKind::RewardedVideo ? 2 : 0;
    // A change of kind restarts the countdown: 50 * 3 = 150 frames for an interstitial, 50 * 5 =
    // 250 for a rewarded video. Counting down starts with the following Update.
    if (kind != kind_) {
        kind_ = kind;
        rewarded_ = false;
        remaining_ = kFramesPerSecond * (kind == 2 ? kRewardedSeconds : kInterstitialSeconds);
        if (instant_) remaining_ = 0;
    } else if (remaining_ > 0) {
        --remaining_;
    }
    // Past this line ads is not null, since kind_ was just derived from it and is 0 without it.
    if (!shown() || !acts_) return Action::None;
    // rewarded_ limits the reward to one per ad. Returning here keeps it to one action per call,
    // so in instant mode a rewarded video takes two Updates: reward, then close.
    if (kind_ == 2 && remaining_ <= 0 && !rewarded_) {
        rewarded_ = true;
        ads->ReportReward();
        return Action::Reward;
    }
    if (instant_) {
        ads->CloseShownAd();
        return Action::Close;
    }
    return Action::None;
}

bool DesktopAdCard::Press(Vector2 screen, SimulatedAdNetwork* ads, Action& action) {
    action = Action::None;
    if (!shown()) return false;
    if (acts_ && closable() && kCloseButton.Contains(screen) && ads) {
        ads->CloseShownAd();
        action = Action::Close;
    }
    // A press that misses the button is still taken, so the caller can keep it from the game
    // underneath.
    return true;
}

DesktopAdCard::Action DesktopAdCard::Back(SimulatedAdNetwork* ads) {
    if (!acts_ || !closable() || !ads) return Action::None;
    ads->CloseShownAd();
    return Action::Close;
}

void DesktopAdCard::AppendTo(DrawList& list) const {
    if (!shown()) return;
    list.Add(Item(DrawKind::Box, Rect{0, 0, 1280, 720}, Color(0.08f, 0.1f, 0.2f, 1.f), 0));
    list.Add(Item(DrawKind::Box, Rect{240, 160, 800, 400}, Color(0.95f, 0.55f, 0.2f, 1.f), 1));
    list.Add(Label(kind_ == 2 ? "Rewarded video" : "Advertisement", Rect{240, 420, 800, 100}, 64, 2));
    if (!closable()) {
        // secondsLeft rounds up: 150 frames show 3, 100 show 2 and 1 still shows 1, so 0 never
        // appears.
        list.Add(Label(std::to_string(secondsLeft()), Rect{240, 200, 800, 200}, 140, 3));
        return;
    }
    list.Add(
        Label(kind_ == 2 && rewarded_ ? "Reward earned!" : "Thanks for watching", Rect{240, 240, 800, 120}, 56, 3));
    list.Add(Item(DrawKind::Circle, kCloseButton, Color(0.9f, 0.15f, 0.2f, 1.f), 4));
    list.Add(Label("X", kCloseButton, 56, 5));
}

}  // namespace kp
