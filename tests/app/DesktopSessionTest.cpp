// A desktop session recorded from SDL events replays from its script to the same trace, and
// the ad card counts down, rewards and closes as the network expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AppHost.h"
#include "app/DesktopInput.h"
#include "app/DesktopRecorder.h"
#include "app/DesktopScriptPlayer.h"
#include "app/DesktopSession.h"
#include "engine/core/World.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/storage/SettingsStore.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "minigames/fruit/Fruit_Ninja.h"
#include "shell/MenuDemoControl.h"
#include "tests/app/SdlTestEvents.h"
#include "tests/support/TestWorld.h"
#include "unicorn/GameMenu_control.h"
#include "unicorn/Player_Movement.h"

namespace kp {
namespace {

using test::Finger;
using test::Key;
using test::Mouse;

class DesktopSessionTest : public ::testing::Test {
protected:
    DesktopSessionTest() {
        root_ = std::filesystem::temp_directory_path() / ("kp_session_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
    }
    ~DesktopSessionTest() override { std::filesystem::remove_all(root_); }

    DesktopConfig Config(const std::string& name, DesktopAds ads = DesktopAds::Ready) {
        DesktopConfig c;
        c.seed = 7;
        c.dataDir = root_ / name;
        std::filesystem::create_directories(c.dataDir);
        c.ads = ads;
        return c;
    }

    std::filesystem::path root_;
    test::LogCapture log_;
};

TEST_F(DesktopSessionTest, RecordedSessionReplaysToTheSameTrace) {
    std::vector<std::string> live;
    std::string script;
    {
        DesktopSession session(Config("live"));
        DesktopRecorder recorder;
        session.SetRecorder(&recorder);
        session.SetTracing(true);
        recorder.Header(session.config().seed, true, true);
        session.Launch();
        // A small window, so positions are scaled and fractional.
        DesktopInput input;
        input.SetWindowSize(700, 400);
        auto feed = [&](const SDL_Event& e) {
            if (auto ev = input.Translate(e)) session.Handle(*ev);
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) session.Frame();
        };
        frames(170);                               // the launch wait and the first opening
        feed(Mouse(SDL_MOUSEBUTTONDOWN, 41, 36));  // the back button's corner
        frames(1);
        feed(Mouse(SDL_MOUSEBUTTONUP, 41, 36));
        frames(60);
        // The window loses focus with the mouse held: the touch ends there, in the recording too.
        feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
        frames(2);
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        feed(focus);
        frames(3);
        feed(Mouse(SDL_MOUSEBUTTONUP, 100, 300));  // arrives after the loss: nothing is held any more
        frames(2);
        feed(Mouse(SDL_MOUSEBUTTONDOWN, 333, 201));
        feed(Mouse(SDL_MOUSEMOTION, 340, 207));  // same frame as the press
        frames(3);
        feed(Finger(SDL_FINGERDOWN, 555, 0.25f, 0.75f));
        feed(Mouse(SDL_MOUSEMOTION, 351, 220));
        frames(2);
        feed(Mouse(SDL_MOUSEBUTTONUP, 351, 220));
        feed(Finger(SDL_FINGERUP, 555, 0.3f, 0.7f));
        feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
        frames(1);
        feed(Key(SDL_KEYUP, SDLK_ESCAPE));
        frames(40);
        recorder.Finish();
        script = recorder.Text();
        live = session.trace();
    }
    std::vector<std::string> replayed;
    {
        DesktopSession session(Config("replay"));
        session.SetTracing(true);
        std::istringstream in(script);
        DesktopScriptPlayer player(session, in);
        while (player.Step()) {}
        EXPECT_TRUE(player.errors().empty()) << player.errors().front();
        replayed = session.trace();
    }
    auto has = [&](const std::string& fragment) {
        for (const auto& l : live)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(has("scene ")) << "the trace saw scene loads";
    ASSERT_TRUE(has("touch 0 began")) << "and the mouse as finger 0";
    ASSERT_TRUE(has("touch 1 ended")) << "and the finger";
    ASSERT_TRUE(has("key escape down"));
    ASSERT_TRUE(has("234: touch 0 ended")) << "the focus loss ended the held touch";
    EXPECT_EQ(live, replayed) << script;
    EXPECT_NE(script.find("seed 7\n"), std::string::npos);
    EXPECT_NE(script.find("frames 170\ntouch down "), std::string::npos) << script;
}

TEST_F(DesktopSessionTest, ScriptLinesReachTheApp) {
    DesktopSession session(Config("script"));
    std::istringstream script(
        "seed 3\n"
        "set-int a 5   # a comment\n"
        "set-text b hello  world\n"
        "launch\n"
        "frames 3\n"
        "key escape press\n"  // two frames, as in the runner
        "delete a\n"
        "set-int c many\n"
        "fly away\n"
        "dump settings\n"
        "open Nowhere\n"
        "open Firework\n"
        "wait 0.1\n");
    DesktopScriptPlayer player(session, script);
    while (player.Step()) {}
    EXPECT_EQ(session.frames(), 3 + 2 + 5);
    EXPECT_FALSE(session.host().settings().HasKey("a"));
    EXPECT_EQ(session.host().settings().GetString("b", ""), "hello  world");
    ASSERT_EQ(player.errors().size(), 3u);
    EXPECT_NE(player.errors()[0].find("line 8: bad integer"), std::string::npos) << player.errors()[0];
    EXPECT_NE(player.errors()[1].find("line 9: unknown command"), std::string::npos) << player.errors()[1];
    EXPECT_NE(player.errors()[2].find("line 11: no scene named Nowhere"), std::string::npos) << player.errors()[2];
    EXPECT_TRUE(log_.Contains("kidplay-run only, skipped: dump settings"));
    EXPECT_TRUE(session.world()->Find("Firework/scene")) << "open loads a scene of the build list";
}

// A script's tap presses the object as the runner does, through the session's own input (so
// the ad card would take it); a tap on nothing is an error line; close asks before leaving.
TEST_F(DesktopSessionTest, ScriptTapsPressButtonsAndCloseAsksFirst) {
    DesktopSession session(Config("tap"));
    std::istringstream script(
        "ads interstitial unready\n"
        "set-int Tutorial 1\n"
        "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
        "launch\n"
        "wait 6\n"
        "tap MenuDemoControl/menu/buttons/Btn_FruitNinja\n"
        "wait 1\n"
        "tap Nowhere/Btn_none\n"
        "tap FruitNinja/scene/hud/Btn_back\n"
        "close\n"
        "wait 0.5\n");
    DesktopScriptPlayer player(session, script);
    while (player.Step()) {}
    ASSERT_EQ(player.errors().size(), 1u);
    EXPECT_NE(player.errors()[0].find("line 8: tap: no active object at Nowhere/Btn_none"), std::string::npos)
        << player.errors()[0];
    ASSERT_TRUE(session.running()) << "the window's close shows the exit dialog, it does not quit";
    ASSERT_TRUE(Fruit_Ninja::Instance.get()) << "the tap opened the fruit game";
    EXPECT_FALSE(Fruit_Ninja::Instance.get()->scene->activeSelf()) << "its back button was tapped";
    EXPECT_TRUE(session.world()->Find("MenuDemoControl/ExitConfirmDialog/panel"));
}

TEST_F(DesktopSessionTest, RewardedVideoCardRewardsWhenItsCountdownEnds) {
    DesktopSession session(Config("ads"));
    DesktopRecorder recorder;
    session.SetRecorder(&recorder);
    session.Launch();
    for (int i = 0; i < 5; ++i) session.Frame();
    session.host().ads()->ShowRewardedVideo();
    ASSERT_EQ(session.host().ads()->ShownAd(), ShownAdKind::RewardedVideo);
    session.Frame();
    ASSERT_TRUE(session.card().shown());
    EXPECT_EQ(session.card().secondsLeft(), DesktopAdCard::kRewardedSeconds);

    DesktopEvent press;
    press.kind = DesktopEvent::Kind::TouchDown;
    press.position = {1200, 640};  // the close button's place
    session.Handle(press);         // not closable yet: swallowed
    DesktopEvent escape;
    escape.kind = DesktopEvent::Kind::KeyDown;
    escape.key = KeyCode::Escape;
    session.Handle(escape);  // nor by the back key
    EXPECT_EQ(session.host().ads()->ShownAd(), ShownAdKind::RewardedVideo);
    for (int i = 0; i < DesktopAdCard::kRewardedSeconds * 50; ++i) session.Frame();
    EXPECT_TRUE(session.card().closable());
    session.Handle(press);
    EXPECT_EQ(session.host().ads()->ShownAd(), ShownAdKind::None);
    session.Frame();
    EXPECT_FALSE(session.card().shown());

    // A second video, closed with the back key once its countdown is over.
    session.host().ads()->ShowRewardedVideo();
    for (int i = 0; i <= DesktopAdCard::kRewardedSeconds * 50; ++i) session.Frame();
    session.Handle(escape);
    EXPECT_EQ(session.host().ads()->ShownAd(), ShownAdKind::None);

    recorder.Finish();
    const std::string text = recorder.Text();
    const auto reward = text.find("reward\n"), close = text.find("close-ad\n");
    ASSERT_NE(reward, std::string::npos) << text;
    ASSERT_NE(close, std::string::npos) << text;
    EXPECT_LT(reward, close);
    EXPECT_EQ(text.find("touch"), std::string::npos) << "presses on the card are not the game's";
    EXPECT_EQ(text.find("key"), std::string::npos) << "nor keys";
}

TEST_F(DesktopSessionTest, AdsOffAnswersAtOnceWithoutACard) {
    DesktopSession session(Config("off", DesktopAds::Off));
    session.Launch();
    for (int i = 0; i < 5; ++i) session.Frame();
    session.host().ads()->ShowRewardedVideo();
    ASSERT_EQ(session.host().ads()->ShownAd(), ShownAdKind::RewardedVideo);
    for (int i = 0; i < 3; ++i) session.Frame();
    EXPECT_EQ(session.host().ads()->ShownAd(), ShownAdKind::None);
}

// Fruit slicing and the fireworks with the desktop's mouse: a drag across the screen cuts the
// fruit in flight, a click on the sky sets off a firework.
TEST_F(DesktopSessionTest, TheMouseSlicesFruitAndSetsOffFireworks) {
    DesktopSession session(Config("mouse", DesktopAds::Off));
    session.host().settings().SetInt("Tutorial", 1);
    session.host().settings().SetString("unlock_minigame", R"({"unlock":[true,true,true,true,true,true,true]})");
    session.Launch();
    DesktopInput input;
    input.SetWindowSize(1280, 720);
    auto feed = [&](const SDL_Event& e) {
        if (auto ev = input.Translate(e)) session.Handle(*ev);
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n && session.running(); ++i) session.Frame();
    };
    frames(300);  // the launch wait
    ASSERT_NE(MenuDemoControl::Instance.get().get(), nullptr);
    MenuDemoControl::Instance.get()->Btn_FruitNinja();
    frames(40);  // the first fruit climbs past the middle (window y 360)
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 360));
    frames(1);
    feed(Mouse(SDL_MOUSEMOTION, 1275, 360));
    frames(1);
    feed(Mouse(SDL_MOUSEBUTTONUP, 1275, 360));
    frames(1);
    ASSERT_NE(Fruit_Ninja::Instance.get().get(), nullptr);
    EXPECT_EQ(Fruit_Ninja::Instance.get()->count_hit, 1);

    Fruit_Ninja::Instance.get()->Back();
    MenuDemoControl::Instance.get()->Btn_Firework();
    frames(10);
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 640, 300));
    frames(1);
    feed(Mouse(SDL_MOUSEBUTTONUP, 640, 300));
    frames(1);
    EXPECT_EQ(Firework_Effect::Live(), 1);
}

// The runner with the mouse: the start button, the jump button, the fly button held down and let
// go; holding the space key stops the game while it is held.
TEST_F(DesktopSessionTest, TheMouseRunsJumpsAndFliesTheUnicornAndSpacePausesIt) {
    DesktopSession session(Config("runner", DesktopAds::Off));
    session.host().settings().SetInt("Tutorial", 1);
    session.host().settings().SetString("unlock_minigame", R"({"unlock":[true,true,true,true,true,true,true]})");
    session.host().settings().SetString("Key_StyleUnicorn", "0/0/0/0/2");  // wings
    session.Launch();
    DesktopInput input;
    input.SetWindowSize(1280, 720);
    auto feed = [&](const SDL_Event& e) {
        if (auto ev = input.Translate(e)) session.Handle(*ev);
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n && session.running(); ++i) session.Frame();
    };
    auto click = [&](int x, int y) {
        feed(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        frames(1);
        feed(Mouse(SDL_MOUSEBUTTONUP, x, y));
        frames(1);
    };
    frames(300);
    ASSERT_NE(MenuDemoControl::Instance.get().get(), nullptr);
    MenuDemoControl::Instance.get()->Btn_Unicorn();
    frames(5);
    ASSERT_NE(GameMenu_control::Instance.get().get(), nullptr);
    GameMenu_control::Instance.get()->Open_game("Runner");
    frames(260);  // the camera's move, then the interface
    Player_Movement* unicorn = Player_Movement::Instance.get().get();
    ASSERT_NE(unicorn, nullptr);
    EXPECT_FALSE(unicorn->Start_game);
    click(640, 340);  // the start, in the middle
    frames(30);
    EXPECT_TRUE(unicorn->Start_game);
    click(1145, 585);  // the jump, bottom right
    EXPECT_EQ(unicorn->Jump_count, 1);
    frames(100);
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 135, 585));  // the fly button, bottom left, held
    frames(5);
    EXPECT_TRUE(unicorn->Fly);
    feed(Mouse(SDL_MOUSEBUTTONUP, 135, 585));
    frames(1);
    EXPECT_FALSE(unicorn->Fly);
    feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    frames(2);
    EXPECT_EQ(Time::timeScale(), 0.f);
    feed(Key(SDL_KEYUP, SDLK_SPACE));
    frames(2);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace kp
