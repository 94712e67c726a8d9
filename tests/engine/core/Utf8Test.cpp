/*
 * Checks that text holding arbitrary bytes is made valid UTF-8 before it leaves the engine's log,
 * and that shortening keeps characters whole. The table drives both the validity check and the
 * repair, and the last test sends bad bytes through Debug::Log to a sink.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace kp {
namespace {

constexpr const char* kR = "\xEF\xBF\xBD";  // U+FFFD

struct Utf8Case {
    const char* name;
    std::string text;
    std::string repaired;  // empty: the text is valid and comes back as it is
};

// A sequence that starts well but is cut off gives one replacement: E2 82 becomes one. Where the
// second byte cannot follow the first, each byte is replaced by itself: E0 80 80 becomes three.
// The NUL case passes its length, since a plain literal would end at the NUL.
const Utf8Case kCases[] = {
    {"ascii", "time_start 12", ""},
    {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA6\x84", ""},
    {"a stray continuation byte", "a\x80z", std::string("a") + kR + "z"},
    {"the runner's byte-order bytes", "\xFF\xFE", std::string(kR) + kR},
    {"a cut-off sequence at the end", "12\xE2\x82", std::string("12") + kR},
    {"a cut-off sequence before ascii", "\xF0\x9F\xA6x", std::string(kR) + "x"},
    {"an overlong slash", "\xC0\xAF", std::string(kR) + kR},
    {"an overlong three-byte form", "\xE0\x80\x80", std::string(kR) + kR + kR},
    {"a surrogate", "\xED\xA0\x80", std::string(kR) + kR + kR},
    {"past U+10FFFF", "\xF4\x90\x80\x80", std::string(kR) + kR + kR + kR},
    {"a NUL byte is text", std::string("a\0b", 3), ""},
};

TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters) {
    for (const Utf8Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::IsValid(c.text), c.repaired.empty());
        const std::string repaired = Utf8::Repaired(c.text);
        EXPECT_EQ(repaired, c.repaired.empty() ? c.text : c.repaired);
        EXPECT_TRUE(Utf8::IsValid(repaired));
    }
}

TEST(Utf8Test, APrefixNeverCutsACharacter) {
    // The literal is split because "c" is a hex digit and would be read as part of the escape
    // before it.
    const std::string text =
        "ab\xE2\x82\xAC"
        "c";
    // Three bytes would end inside the three-byte character that starts at index 2, so the cut
    // moves back to 2; five bytes hold it whole.
    EXPECT_EQ(Utf8::Prefix(text, 3), "ab");
    EXPECT_EQ(Utf8::Prefix(text, 5), "ab\xE2\x82\xAC");
    EXPECT_EQ(Utf8::Prefix(text, 100), text);
    // These bytes belong to no character, so the cut falls at the plain byte limit.
    EXPECT_EQ(Utf8::Prefix("\xFF\xFF", 1), "\xFF");
}

TEST(Utf8Test, LogLinesReachTheSinkAsValidText) {
    std::string seen;
    auto previous = Debug::SetSink([&](std::string_view line) { seen = line; });
    Debug::Log("set-text time_start \xFF\xFE");
    // The sink writes to a local, so the former one must be back before this test returns.
    Debug::SetSink(std::move(previous));
    EXPECT_EQ(seen, std::string("set-text time_start ") + kR + kR);
}

}  // namespace
}  // namespace kp
