/*
 * Checks how SoundBank turns a group name into a mixer voice: which clip it picks, how loud it
 * plays, what the voice limit stops, and which events and log lines follow. Groups name clips from
 * the fixture's ClipLibrary, and the voices are seen through the fixture's Mixer. Time stands
 * still unless a test moves it, so voices end only by being stopped or replaced.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <random>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"

namespace kp {
namespace {

class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() {
        for (const char* name : {"a", "b", "c", "music"}) clips.Add(audiotest::ConstantClip(name, 0.1f, 1000));
        bank.SetObserver([this](const SoundBank::Event& e) { events.push_back(e); });
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const auto& v : mixer.Playing()) names.push_back(v.clip);
        return names;
    }
    std::string Trace() const {
        // Indexed by the op's enum value, so the order must match it. A stop of everything carries
        // no group name and prints as "stop_all: ".
        static const char* ops[] = {"play", "stop", "stop_all"};
        std::string t;
        for (const auto& e : events) t += std::string(ops[static_cast<int>(e.op)]) + ":" + e.group + " ";
        return t;
    }
    Mixer mixer;
    ClipLibrary clips;
    // Built from the mixer and the library, so it must be declared after both.
    SoundBank bank{mixer, clips};
    std::vector<SoundBank::Event> events;
};

TEST_F(SoundBankTest, AtTheVoiceLimitTheOldestVoiceStops) {
    bank.AddGroup({.name = "bell", .clips = {"a"}, .voiceLimit = 2});
    Mixer::VoiceId first = bank.PlayGroup("bell");
    Mixer::VoiceId second = bank.PlayGroup("bell");
    // The third play exceeds the limit of 2, so the first voice gives way and the new one still
    // sounds.
    Mixer::VoiceId third = bank.PlayGroup("bell");
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_EQ(mixer.Playing().size(), 2u);
}

TEST_F(SoundBankTest, StopGroupStopsOnlyThatGroup) {
    bank.AddGroup({.name = "music", .clips = {"music"}, .loop = true});
    bank.AddGroup({.name = "fx", .clips = {"a", "b"}});
    // Played straight on the mixer under a tag of its own, as a sound from outside the bank;
    // neither StopGroup nor the bank's StopAll may touch it.
    Mixer::VoiceId sourceVoice = mixer.Play(clips.Get("c"), 1.0f, false, Mixer::NewTag());
    bank.PlayGroup("music");
    bank.PlayGroup("fx");
    bank.PlayGroup("fx");
    bank.StopGroup("fx");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"c", "music"}));
    EXPECT_TRUE(bank.GroupPlaying("music"));
    EXPECT_FALSE(bank.GroupPlaying("fx"));
    bank.StopAll();
    EXPECT_TRUE(mixer.IsPlaying(sourceVoice));  // not a voice of the bank
    EXPECT_FALSE(bank.GroupPlaying("music"));
    EXPECT_EQ(Trace(), "play:music play:fx play:fx stop:fx stop_all: ");
}

TEST_F(SoundBankTest, UnknownGroupPlaysNothingAndLogsOnce) {
    audiotest::LogCounter log;
    EXPECT_EQ(bank.PlayGroup("nope"), 0u);
    EXPECT_EQ(bank.PlayGroup("nope"), 0u);
    // Stopping an unknown group adds no second log line and no event.
    bank.StopGroup("nope");
    EXPECT_EQ(log.Count("sound group not found: nope"), 1);
    EXPECT_TRUE(mixer.Playing().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundBankTest, GroupWithoutLoadableClipsIsKnownButSilent) {
    bank.AddGroup({.name = "ghost", .clips = {"missing1", "missing2"}});
    // Started after AddGroup, so that only lines logged from here on are counted: two plays must
    // give one line, and not the one for an unknown group.
    audiotest::LogCounter log;
    EXPECT_TRUE(bank.HasGroup("ghost"));
    EXPECT_EQ(bank.PlayGroup("ghost"), 0u);
    EXPECT_EQ(bank.PlayGroup("ghost"), 0u);
    EXPECT_EQ(log.Count("ghost"), 1);
    EXPECT_EQ(log.Count("not found: ghost"), 0);
    EXPECT_TRUE(mixer.Playing().empty());
}

TEST_F(SoundBankTest, RandomChoiceNeverRepeatsAtOnceAndCoversEveryClip) {
    bank.AddGroup({.name = "g", .clips = {"a", "b", "missing", "c"}});
    std::mt19937 gen(42);
    // The bank's upper bound is exclusive while the distribution's is inclusive, hence hi - 1. The
    // fixed seed makes each run draw the same numbers.
    bank.SetRandom([&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(gen); });
    std::map<std::string, int> seen;
    std::string last;
    for (int i = 0; i < 300; ++i) {
        bank.PlayGroup("g");
        std::string now = mixer.Playing().back().clip;
        EXPECT_NE(now, last) << "play " << i;
        ++seen[now];
        last = now;
        // Clears the voice so that back() is the one just started in the next round; the bank
        // still has to remember the clip it played last.
        mixer.StopAll();
    }
    // Three, not four: the missing clip is passed over.
    EXPECT_EQ(seen.size(), 3u);
}

// Expected values fit a draw among the clips other than the last one played. Always drawing the
// first gives a, then b from {b, c}, then a from {a, c}; always drawing the last gives c, then b
// from {a, b}, then c from {a, c}. A group with a single clip has to repeat it, and sequential
// choice skips the missing name and wraps round.
TEST_F(SoundBankTest, ClipChoiceTable) {
    struct Case {
        SoundBank::ClipChoice choice;
        std::vector<std::string> clips;
        SoundBank::RandomInt random;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {SoundBank::ClipChoice::Sequential, {"a", "missing", "b", "c"}, nullptr, {"a", "b", "c", "a", "b"}},
        {SoundBank::ClipChoice::Random, {"a", "b", "c"}, [](int, int) { return 0; }, {"a", "b", "a", "b", "a"}},
        {SoundBank::ClipChoice::Random, {"a", "b", "c"}, [](int, int hi) { return hi - 1; }, {"c", "b", "c", "b", "c"}},
        // A generator that answers out of range must not pick outside the group.
        {SoundBank::ClipChoice::Random, {"a", "b"}, [](int, int) { return 99; }, {"a", "b", "a", "b", "a"}},
        {SoundBank::ClipChoice::Random, {"c"}, [](int, int) { return -5; }, {"c", "c", "c", "c", "c"}},
    };
    for (const Case& c : cases) {
        // A fresh mixer and bank per case, so neither voices nor the last clip played carry over.
        Mixer m;
        SoundBank b(m, clips);
        b.AddGroup({.name = "g", .clips = c.clips, .choice = c.choice});
        b.SetRandom(c.random);
        std::vector<std::string> played;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            b.PlayGroup("g");
            played.push_back(m.Playing().back().clip);
        }
        EXPECT_EQ(played, c.expected);
    }
}

TEST_F(SoundBankTest, VoiceVolumeIsGroupVolumeTimesFactor) {
    bank.AddGroup({.name = "soft", .clips = {"a"}, .volume = 0.5f});
    bank.PlayGroup("soft", 0.5f);
    ASSERT_EQ(mixer.Playing().size(), 1u);
    // The group's 0.5 times the call's 0.5.
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.25f);
}

}  // namespace
}  // namespace kp
