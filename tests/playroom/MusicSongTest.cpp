/*
 * Checks the song buttons in two layers: first the pure step function that turns a stored position
 * and a list length into the song to play and the position to store next, then whole buttons
 * driven through Tap(). An AudioSource observer writes clip names and stops into `played`, in the
 * order they happen, while Prefs shows what a tap stored. Because that observer is shared by the
 * whole program, the fixture installs it on construction and removes it on destruction.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "playroom/Music_Song.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

ClipPtr Clip(const std::string& name) { return AudioClip::FromSamples(name, std::vector<float>(2205, 0.1f), 1, 22050); }

TEST(MusicSongStep, StepsThroughTheListAndStartsAgainFromOutOfRangeValues) {
    struct Case {
        int stored, count, play, next;
    };
    // Stored 2 of 3 plays song 2 and wraps the next position to 0. Stored 3, 99 and -1 lie outside
    // 0 to 2, so they play song 0 and store 1. A list of one stays at 0.
    for (const Case c : {Case{0, 3, 0, 1}, Case{1, 3, 1, 2}, Case{2, 3, 2, 0}, Case{0, 1, 0, 0}, Case{3, 3, 0, 1},
                         Case{99, 3, 0, 1}, Case{-1, 3, 0, 1}}) {
        const Music_Song::Step s = Music_Song::NextSong(c.stored, c.count);
        EXPECT_EQ(s.play, c.play) << c.stored << " of " << c.count;
        EXPECT_EQ(s.next, c.next) << c.stored << " of " << c.count;
    }
}

// One song button with three songs; the headless mixer never finishes a voice, so a song
// plays until the button stops it.
class MusicSongTest : public PlayroomTest {
protected:
    MusicSongTest() {
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            if (e.action == AudioSource::Action::OneShot) played.push_back(e.clip);
            if (e.action == AudioSource::Action::Stop) played.push_back("stop");
        });
    }
    ~MusicSongTest() override { AudioSource::SetObserver(nullptr); }

    Music_Song* MakeButton(int id) {
        World::BuildScope scope(*world);
        GameObject* obj = world->CreateObject("song" + std::to_string(id));
        auto* source = obj->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* button = obj->AddComponent<Music_Song>();
        button->id = id;
        // append, not "s" + ...: GCC 12 at -O3 reports a false -Wrestrict on a literal plus a string
        for (int i = 0; i < 3; ++i) button->music_song.push_back(Clip(std::string("s").append(std::to_string(i))));
        button->partical = world->CreateObject("partical", obj->transform());
        button->partical->SetActive(false);
        return button;
    }
    // Ends the song behind the button's back and drops the "stop" this records, so `played` keeps
    // song names alone. Call it while a song plays: pop_back needs that "stop" to be the last
    // entry. The frame lets the button run before the next tap, which then starts a song instead
    // of stopping one.
    void Silence(Music_Song* b) {
        b->GetComponent<AudioSource>()->Stop();
        played.pop_back();
        Frames(1);
    }

    std::vector<std::string> played;
};

TEST_F(MusicSongTest, FirstTapPlaysTheNextSongAndASecondTapMovesOnAndStops) {
    Music_Song* b = MakeButton(1);
    Frames(1);
    b->Tap();
    EXPECT_EQ(played, (std::vector<std::string>{"s0"}));
    EXPECT_EQ(Prefs::GetInt("music1"), 1);
    EXPECT_TRUE(b->partical->activeSelf());
    Frames(1);
    EXPECT_EQ(b->tap, 1);  // still playing

    b->Tap();
    // The second tap starts s1 before it stops the source, so the stored position moves from 1 to
    // 2 although nothing stays audible.
    EXPECT_EQ(played, (std::vector<std::string>{"s0", "s1", "stop"}));
    EXPECT_EQ(Prefs::GetInt("music1"), 2);
    EXPECT_EQ(b->tap, 0);
    EXPECT_FALSE(b->partical->activeSelf());

    // The list wraps: the next tap after silence plays the third song, the one after it the first.
    played.clear();
    b->Tap();
    Silence(b);
    b->Tap();
    EXPECT_EQ(played, (std::vector<std::string>{"s2", "s0"}));
    EXPECT_EQ(Prefs::GetInt("music1"), 1);
}

TEST_F(MusicSongTest, EachButtonKeepsItsOwnStoredPlaceAndAStoredValuePastTheListStartsAgain) {
    // With three songs, 2 is the last valid position and wraps to 0 after playing, while 7 is out
    // of range and restarts at s0, storing 1.
    Prefs::SetInt("music2", 2);
    Prefs::SetInt("music3", 7);
    Music_Song* two = MakeButton(2);
    Music_Song* three = MakeButton(3);
    Frames(1);
    two->Tap();
    three->Tap();
    EXPECT_EQ(played, (std::vector<std::string>{"s2", "s0"}));
    EXPECT_EQ(Prefs::GetInt("music2"), 0);
    EXPECT_EQ(Prefs::GetInt("music3"), 1);
    EXPECT_TRUE(log.Contains("stored song 7"));
}

TEST_F(MusicSongTest, AButtonWithoutANumberPlaysNothingButCountsTheTap) {
    Music_Song* b = MakeButton(5);
    Frames(1);
    b->Tap();
    EXPECT_TRUE(played.empty());
    // The tap counter is separate from the song position, so it rises even though no song is found
    // and no position is stored.
    EXPECT_EQ(Prefs::GetInt("index_song"), 1);
    EXPECT_FALSE(Prefs::HasKey("music5"));
}

TEST_F(MusicSongTest, TheTapCounterWrapsFromNineToZero) {
    Music_Song* b = MakeButton(1);
    Frames(1);
    for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
        b->Tap();
        EXPECT_EQ(Prefs::GetInt("index_song"), expected);
    }
}

}  // namespace
}  // namespace kp::test
