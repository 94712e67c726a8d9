/*
 * Launches fireworks through simulated fingers and checks where and how often they start, when
 * they return to the pool, when ads are asked for and how the sky follows. The fixture builds a
 * small scene whose effects come from PoolManager, and its helpers read the pool to see what a
 * touch did. A launch starts a 0.3 s pause common to all the fingers, and an effect lasts 1 s. The
 * waits in the tests are chosen around these two lengths, so changing either one means going
 * through them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "minigames/fireworks/Fireworks_Control.h"
#include "minigames/fireworks/Night_Sky.h"
#include "shell/PoolManager.h"
#include "tests/minigames/MenuHostTest.h"

namespace kp::test {
namespace {

// Two firework effects that play for 1 s, a pause of 0.3 s between launches, a back button in
// the top left corner of a 1280x720 screen, the camera 100 pixels a unit.
class FireworksTest : public MenuHostTest {
protected:
    FireworksTest() {
        World::BuildScope scope(*world);
        GameObject* holder = world->CreateObject("Firework");
        holder->AddComponent<PoolManager>();
        holder->AddComponent<AudioSource>()->playOnAwake = false;
        control = holder->AddComponent<Fireworks_Control>();
        control->time_rate = 0.3f;
        for (const char* name : {"bang1", "bang2"})
            control->list_audio.push_back(AudioClip::FromSamples(name, std::vector<float>(10, 0.f), 1, 1000));
        GameObject* root = world->CreateObject("scene", holder->transform());
        control->scene = root;
        GameObject* eye = world->CreateObject("Camera", root->transform());
        eye->transform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // Half the height of the view: 720 pixels over 7.2 units give the 100 pixels a unit that
        // the expected positions rest on.
        camera->orthographicSize = 3.6f;
        sky = eye->AddComponent<Night_Sky>();
        sky->sky = camera;
        for (const char* name : {"burst", "ring"})
            control->list_par.push_back(MakeTemplate(name, [](GameObject& g) {
                auto* ps = g.AddComponent<ParticleSystem>();
                ps->loop = false;
                ps->emissionRate = 0.f;
                // One burst of 20 at time 0 and no steady flow, so a launched copy holds exactly
                // 20 particles.
                ps->bursts = {{0.f, 20}};
                auto* effect = g.AddComponent<Firework_Effect>();
                effect->length = 1.f;
                effect->palettes = {{{1, 0, 0, 1}}, {{0, 1, 0, 1}}};
                effect->tinted = {ps};
            }));
        GameObject* ui = world->CreateObject("ui", root->transform());
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        GameObject* back = world->CreateObject("Btn_back", ui->transform());
        // The centre lies at 640 - 570 = 70 and 360 + 300 = 660 on screen, the point that a test
        // below taps.
        back->AddComponent<RectTransform>()->SetCentred({-570, 300}, {110, 110});
        back->AddComponent<Image>();
        back->AddComponent<Button>()->onClick.Add(holder, "Back");
        menuHub->is_fire = true;  // the menu opened the fireworks
    }

    // Counts the copies in the pool, playing or free; a launch that reuses a free copy leaves the
    // number unchanged.
    int Launches() const {
        int n = 0;
        for (const TemplateRef& t : control->list_par)
            n += static_cast<int>(PoolManager::Instance()->CopiesOf(t).size());
        return n;
    }
    // Only copies active in the scene count, so with the scene closed this is empty even while
    // effects play.
    std::vector<GameObject*> LiveCopies() const {
        std::vector<GameObject*> out;
        for (const TemplateRef& t : control->list_par)
            for (const Ref<GameObject>& c : PoolManager::Instance()->CopiesOf(t))
                if (c && c->activeInHierarchy()) out.push_back(c.get());
        return out;
    }
    // A quick tap at a point: down in one frame, up in the next.
    void Tap(Vector2 at, int finger = 0) {
        // Both events are handed over before a frame runs; the two frames then take the down and
        // the up in turn.
        input().TouchBegan(finger, at);
        input().TouchEnded(finger, at);
        Frames(2);
    }
    int Interstitials() const {
        int n = 0;
        for (const std::string& p : AdPositions()) n += p == "firework30" || p == "firework80";
        return n;
    }

    Fireworks_Control* control = nullptr;
    Camera* camera = nullptr;
    Night_Sky* sky = nullptr;
};

TEST_F(FireworksTest, AHeldFingerLaunchesOncePerPauseAtItsCurrentPoint) {
    std::vector<double> bangs;  // game times
    AudioSource::SetObserver([&](const AudioSource::Event& e) {
        // Each launch plays one clip, so these times are the launch times.
        if (e.action == AudioSource::Action::OneShot) bangs.push_back(world->time());
    });
    Frames(1);
    input().TouchBegan(0, {640, 360});
    Frames(1);
    ASSERT_EQ(LiveCopies().size(), 1u);
    EXPECT_EQ(LiveCopies()[0]->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(LiveCopies()[0]->transform()->parent(), control->scene->transform());
    EXPECT_FALSE(control->canInit);
    input().TouchMoved(0, {840, 460});
    Seconds(0.34);
    ASSERT_EQ(LiveCopies().size(), 2u);
    // 200 pixels right of the middle and 100 above it make 2 and 1 units. The launch takes the
    // finger's present point, not the one where it came down.
    EXPECT_EQ(LiveCopies()[1]->transform()->position(), (Vector3{2, 1, 0}));
    Seconds(2);
    ASSERT_GE(bangs.size(), 6u);
    // The pause, then the next frame's look at the fingers.
    for (std::size_t k = 1; k < bangs.size(); ++k) EXPECT_NEAR(bangs[k] - bangs[k - 1], 0.32, 1e-6) << k;
    AudioSource::SetObserver(nullptr);
}

TEST_F(FireworksTest, FingersDownInTheSameFrameEachLaunchThenAllWaitThePause) {
    Frames(1);
    input().TouchBegan(0, {200, 200});
    input().TouchBegan(1, {600, 300});
    input().TouchBegan(2, {1000, 500});
    Frames(1);
    EXPECT_EQ(LiveCopies().size(), 3u);
    input().TouchBegan(3, {700, 600});
    Seconds(0.2);
    EXPECT_EQ(LiveCopies().size(), 3u);
    // 0.32 s in all: the 0.3 s pause and the next frame's look at the fingers. The first three
    // effects still play, so 3 + 4 = 7 are live.
    Seconds(0.12);
    EXPECT_EQ(LiveCopies().size(), 7u) << "the four fingers down when the pause ends";
    // Seven have launched, yet i is 3: a launch is counted when its pause ends, and that of the
    // last four still runs.
    EXPECT_EQ(control->i, 3);
}

TEST_F(FireworksTest, TheEightiethAndTheHundredAndSixtiethLaunchAskForAnInterstitial) {
    Frames(1);
    int launched = 0;
    auto launchUpTo = [&](int n) {
        while (launched < n) {
            Tap({640, 360});
            // Together with the two frames of Tap this outlasts the pause. After a shorter wait a
            // tap could launch nothing, and launched would run ahead of i.
            Seconds(0.3);
            ++launched;
        }
    };
    launchUpTo(79);
    EXPECT_EQ(control->i, 79);
    EXPECT_EQ(Interstitials(), 0);
    launchUpTo(80);
    EXPECT_EQ(AdPositions(), std::vector<std::string>{"firework30"});
    EXPECT_EQ(control->i, 0);
    launchUpTo(159);
    EXPECT_EQ(Interstitials(), 1);
    launchUpTo(160);
    EXPECT_EQ(Interstitials(), 2);

    // Three fingers at 79: the count passes 80 once and goes on from there.
    control->i = 78;
    // From 78 the three launches count 79, then 80, which asks for the ad and goes back to 0, then
    // 1.
    for (int finger : {0, 1, 2}) input().TouchBegan(finger, {300.f + 200 * finger, 300});
    Frames(1);
    for (int finger : {0, 1, 2}) input().TouchEnded(finger, {300.f + 200 * finger, 300});
    Seconds(0.4);
    EXPECT_EQ(Interstitials(), 3);
    EXPECT_EQ(control->i, 1);
}

TEST_F(FireworksTest, OnlyFingersOnTheSkyLaunchWhileTheFireworksAreOpen) {
    struct Case {
        const char* what;
        Vector2 at;
        bool open;
        bool launches;
    };
    const Case cases[] = {
        {"on the sky", {640, 360}, true, true},          {"on the back button", {70, 660}, true, false},
        {"left of the screen", {-20, 360}, true, false}, {"far above the screen", {640, 5e8f}, true, false},
        {"after Back", {640, 360}, false, false},
    };
    Frames(1);
    for (const Case& c : cases) {
        menuHub->is_fire = c.open;
        // A new copy raises both numbers and a reused one only the live count, so the sum grows
        // with either kind of launch.
        const int before = Launches() + static_cast<int>(LiveCopies().size());
        Tap(c.at, 4);
        EXPECT_EQ(Launches() + static_cast<int>(LiveCopies().size()) > before, c.launches) << c.what;
        Seconds(1.2);  // past the pause and the effect
    }
}

TEST_F(FireworksTest, EffectsGoBackToThePoolOnceTheyHavePlayedAndAreUsedAgain) {
    // With one effect left, the launches share one set of copies, so reuse is certain to show.
    control->list_par.resize(1);
    Frames(1);
    Tap({400, 400});
    ASSERT_EQ(LiveCopies().size(), 1u);
    GameObject* first = LiveCopies()[0];
    EXPECT_EQ(first->GetComponent<ParticleSystem>()->particleCount(), 20);
    EXPECT_EQ(Firework_Effect::Live(), 1);
    Seconds(0.5);
    Tap({800, 400});  // while the first still plays: a second copy
    EXPECT_EQ(Launches(), 2);
    // The first copy is now past its 1 s, while the second, launched about half a second later,
    // still plays.
    Seconds(0.6);
    EXPECT_FALSE(first->activeSelf()) << "played for its second, back in the pool";
    EXPECT_EQ(Firework_Effect::Live(), 1);
    Tap({400, 400});
    EXPECT_TRUE(first->activeSelf()) << "the free copy is used again";
    EXPECT_EQ(Launches(), 2);

    // Going back while they play: they still go back to the pool, unseen.
    control->Back();
    Seconds(1.1);
    // The scene is opened again before the copies are looked at, because in a closed scene none
    // would count as live anyway.
    control->scene->SetActive(true);
    EXPECT_TRUE(LiveCopies().empty());
    EXPECT_EQ(Firework_Effect::Live(), 0);
}

TEST_F(FireworksTest, BackStopsTheFireworksAndFollowsTheRemoteSwitch) {
    Frames(1);
    SetAdsMiniGame(0);
    control->Back();
    EXPECT_FALSE(menuHub->is_fire);
    EXPECT_FALSE(control->scene->activeSelf());
    EXPECT_TRUE(menuHub->menu->activeSelf());
    EXPECT_TRUE(AdPositions().empty());
    SetAdsMiniGame(1);
    control->scene->SetActive(true);
    control->Back();
    control->reward_fullads();
    EXPECT_EQ(AdPositions(), (std::vector<std::string>{"play_firework", "ads_reward"}));
}

TEST_F(FireworksTest, TheSkyDarkensWhileFireworksBurstAndClearsAfter) {
    Frames(1);
    // Taken before the first launch, as the colour that the sky must come back to.
    const Color dusk = camera->backgroundColor;
    Tap({640, 360});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(sky->darkness(), 1.f);
    EXPECT_NEAR(camera->backgroundColor.b, sky->night.b, 1e-4f);
    // Long enough for the 1 s effect to end and the sky to fade back.
    Seconds(4);
    EXPECT_FLOAT_EQ(sky->darkness(), 0.f);
    EXPECT_NEAR(camera->backgroundColor.b, dusk.b, 1e-4f);
}

}  // namespace
}  // namespace kp::test
