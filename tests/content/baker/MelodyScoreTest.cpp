/*
 * Checks how written notes become MIDI keys and how a line of tokens becomes timed notes, with bad
 * text either giving -1 for a name or throwing for a whole score.
 */
#include "content/baker/MelodyScore.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kp::bake {
namespace {

// An octave is 12 keys, so C0 is 12 and C4 is 60; a sharp adds one and a flat takes one away.
TEST(MelodyScore, NoteNamesBecomeMidiKeys) {
    const std::pair<const char*, int> cases[] = {
        {"C4", 60},  {"A4", 69}, {"F#4", 66}, {"Bb3", 58}, {"C#3", 49}, {"B3", 59},  {"C0", 12},
        {"G8", 115}, {"H4", -1}, {"C", -1},   {"C44", -1}, {"c4", -1},  {"Cx4", -1}, {"", -1},
    };
    for (auto [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
}

TEST(MelodyScore, ChordsRestsAndBarLinesTimeTheNotes) {
    // C4 fills beat 0 to 1, the rest moves on to 1.5, the chord lasts until 3.5 and A4 ends at 4.
    // The bar line takes no time.
    MelodyScore score = MelodyScore::Parse("C4:1 | R:0.5 E4+G4:2 A4:0.5");
    ASSERT_EQ(score.Notes().size(), 4u);
    EXPECT_DOUBLE_EQ(score.Notes()[0].start, 0.0);
    EXPECT_DOUBLE_EQ(score.Notes()[1].start, 1.5);  // after the rest
    EXPECT_DOUBLE_EQ(score.Notes()[2].start, 1.5);  // same chord
    EXPECT_EQ(score.Notes()[2].key, 67);
    EXPECT_DOUBLE_EQ(score.Notes()[3].start, 3.5);
    EXPECT_DOUBLE_EQ(score.Beats(), 4.0);
}

TEST(MelodyScore, RejectsMalformedTokens) {
    for (const char* text : {"C4", "C4:", "C4:0", "C4:-1", "C4:x", "Q4:1", "C4+:1", "R:1", "", "C4:1e9"})
        EXPECT_THROW(MelodyScore::Parse(text), std::runtime_error) << text;
}

}  // namespace
}  // namespace kp::bake
