/*
 * Tests the piano, the player of whole pieces and the star rating popup. Sound is checked without
 * listening: the fixture registers an observer with AudioSource that writes the clip name of a
 * one-shot, or the word stop, into heard in the order they happen, so a test compares one list.
 * WithSource puts the component under test next to an audio source; the popup is built without
 * one.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/Music_Piano.h"
#include "playroom/Piano_Control.h"
#include "playroom/starControl.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

// 2205 samples at 22050 a second give a clip of 0.1 seconds.
ClipPtr Clip(const std::string& name) { return AudioClip::FromSamples(name, std::vector<float>(2205, 0.1f), 1, 22050); }

class InstrumentsTest : public PlayroomTest {
protected:
    InstrumentsTest() {
        // The observer is set for the whole class and holds this fixture's address, so it must not
        // outlive it; the destructor takes it away.
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            if (e.action == AudioSource::Action::OneShot) heard.push_back(e.clip);
            if (e.action == AudioSource::Action::Stop) heard.push_back("stop");
        });
    }
    ~InstrumentsTest() override { AudioSource::SetObserver(nullptr); }

    template <class T>
    T* WithSource(const std::string& name) {
        World::BuildScope scope(*world);
        GameObject* g = world->CreateObject(name);
        // Keeps the source from starting by itself and adding events the test did not ask for.
        g->AddComponent<AudioSource>()->playOnAwake = false;
        return g->AddComponent<T>();
    }
    std::vector<std::string> heard;
};

TEST_F(InstrumentsTest, HeldKeysStaySunkAndSoundTogether) {
    auto* piano = WithSource<Piano_Control>("piano");
    for (int i = 0; i < 3; ++i) {
        piano->audio_tap.push_back(Clip("note" + std::to_string(i)));
        piano->btn.push_back(world->CreateObject("key" + std::to_string(i), piano->transform()));
        piano->btn.back()->transform()->SetLocalPosition({0, Piano_Control::kRestHeight, 0});
    }
    piano->piano_note = world->CreateObject("piano_note");
    piano->piano_note->SetActive(false);
    piano->piano_tap = MakeTemplate("tap", [](GameObject&) {});
    Frames(1);

    piano->Tap_Down(0);
    piano->Tap_Down(2);
    auto height = [&](int i) { return piano->btn[i]->transform()->localPosition().y; };
    // 130 is a sunk key and 153 a resting one, kRestHeight; key 1 lies between the two pressed
    // keys and must not move.
    EXPECT_EQ(height(0), 130.f);
    EXPECT_EQ(height(1), 153.f);
    EXPECT_EQ(height(2), 130.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"note0", "note2"}));
    EXPECT_TRUE(piano->piano_note->activeSelf());
    // Each press threw an effect under its key, at the key's own scale.
    EXPECT_EQ(piano->btn[0]->transform()->childCount(), 1);
    EXPECT_EQ(piano->btn[2]->transform()->GetChild(0)->localScale(), (Vector3{1, 1, 1}));

    piano->Tap_Up(0);
    EXPECT_EQ(height(0), 153.f);
    EXPECT_EQ(height(2), 130.f);

    // Keys the scene does not have are logged and ignored.
    piano->Tap_Down(7);
    piano->Tap_Up(-1);
    EXPECT_TRUE(log.Contains("no key 7"));
}

TEST_F(InstrumentsTest, APieceTappedAgainStopsAndAThirdTapStaysSilent) {
    auto* player = WithSource<Music_Piano>("pieces");
    for (int i = 0; i < 5; ++i) player->music_piano.push_back(Clip("piece" + std::to_string(i)));
    player->Trumpet_music = world->CreateObject("trumpet");
    Frames(1);
    // The five pieces have the indices 0 to 4, so the start value 5 matches none of them.
    EXPECT_EQ(player->tap, 5);

    player->Tap_Music(5);  // the start value: only stops and hides the trumpet
    EXPECT_FALSE(player->Trumpet_music->activeSelf());
    player->Tap_Music(2);
    EXPECT_TRUE(player->Trumpet_music->activeSelf());
    player->Tap_Music(2);
    EXPECT_FALSE(player->Trumpet_music->activeSelf());
    // Stopping leaves tap at 2, so this third tap equals it again and only stops once more; the
    // next tap, on a different piece, plays.
    player->Tap_Music(2);
    player->Tap_Music(1);
    player->Tap_Music(3);  // a piece already playing is not stopped
    EXPECT_EQ(heard, (std::vector<std::string>{"stop", "piece2", "stop", "stop", "piece1", "piece3"}));
    EXPECT_EQ(player->tap, 3);
}

TEST_F(InstrumentsTest, StarPopupClosesFromFourStarsAndAsksFeedbackBelow) {
    // The index counts from 0, so 3 is the fourth star: 0 and 2 open the feedback, 3 and 4 close
    // the popup.
    for (int pressed : {0, 2, 3, 4}) {
        GameObject* par = world->CreateObject("popup");
        // Turns null once the object is destroyed, where the raw pointer par would be left
        // dangling.
        const Ref<GameObject> root(par);
        auto* popup = par->AddComponent<starControl>();
        for (int j = 0; j < 5; ++j) popup->starObj.push_back(world->CreateObject("star", par->transform()));
        popup->FeedBack = world->CreateObject("feedback", par->transform());
        popup->FeedBack->SetActive(false);
        popup->khung = world->CreateObject("khung", par->transform());
        popup->Par = par;
        Frames(1);
        EXPECT_FALSE(popup->starObj[0]->activeSelf());

        popup->clickStar(pressed);
        for (int j = 0; j < 5; ++j) EXPECT_EQ(popup->starObj[j]->activeSelf(), j <= pressed) << pressed;
        const bool closes = pressed >= 3;
        EXPECT_EQ(popup->FeedBack->activeSelf(), !closes) << pressed;
        EXPECT_EQ(popup->khung->activeSelf(), closes) << pressed;
        // The destruction shows after a frame, so the checks on the popup's children have to come
        // before it.
        Frames(1);
        EXPECT_EQ(root.get() == nullptr, closes) << pressed;
    }
}

}  // namespace
}  // namespace kp::test
