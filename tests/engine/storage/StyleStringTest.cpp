/*
 * Checks how a slash-separated text of small numbers is read against a list of sizes, written back
 * and loaded from the preferences. A table drives the reading rules, a round trip ties writing to
 * reading, and the last test goes through Prefs and the captured log.
 */
#include "engine/storage/StyleString.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

// A size is a count of choices, so a valid index runs from 0 to size - 1: with 6, the value 5
// passes and 6 is refused.
const std::vector<int> kSizes{6, 6, 6, 6, 8};

// Field numbers in badFields start at 0, and values holds 0 at those places.
struct StyleCase {
    const char* name;
    std::string text;
    std::vector<int> values;
    std::vector<std::size_t> badFields;
};

const StyleCase kCases[] = {
    {"whole", "2/0/5/1/7", {2, 0, 5, 1, 7}, {}},
    {"leading zeros", "02/0/0/0/00", {2, 0, 0, 0, 0}, {}},
    {"fields past the categories are not read", "1/1/1/1/1/x/99/-1", {1, 1, 1, 1, 1}, {}},
    {"too few fields", "3/4", {3, 4, 0, 0, 0}, {2, 3, 4}},
    {"empty fields", "1//2/3/", {1, 0, 2, 3, 0}, {1, 4}},
    {"not numbers", "a/1 /+1/0x1/\xFF", {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
    {"negative", "-1/1/1/1/1", {0, 1, 1, 1, 1}, {0}},
    {"past its list", "6/5/5/5/8", {0, 5, 5, 5, 0}, {0, 4}},
    {"past 32 bits", "1/99999999999999999999/1/1/1", {1, 0, 1, 1, 1}, {1}},
};

TEST(StyleStringTest, EachFieldIsCheckedAgainstItsListAndReportedOnItsOwn) {
    for (const StyleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const StyleString::Reading reading = StyleString::Read(c.text, kSizes);
        EXPECT_EQ(reading.values, c.values);
        ASSERT_EQ(reading.problems.size(), c.badFields.size());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (std::size_t i = 0; i < c.badFields.size(); ++i)
            EXPECT_EQ(reading.problems[i].rfind("field " + std::to_string(c.badFields[i]), 0), 0u)
                << reading.problems[i];
    }
}

TEST(StyleStringTest, WriteJoinsWithoutOuterSeparatorsAndReadsBack) {
    const std::vector<int> values{0, 3, 0, 5, 1};
    EXPECT_EQ(StyleString::Write(values), "0/3/0/5/1");
    EXPECT_EQ(StyleString::Read(StyleString::Write(values), kSizes).values, values);
}

TEST(StyleStringTest, LoadLogsABadTextOnceAndLeavesItStored) {
    Prefs::Install(nullptr);
    test::LogCapture log;
    EXPECT_FALSE(StyleString::Load("Key_StyleUnicorn", kSizes).stored);
    Prefs::SetString("Key_StyleUnicorn", "1/x/9");
    const StyleString::Reading reading = StyleString::Load("Key_StyleUnicorn", {6, 6, 6, 6, 8});
    EXPECT_TRUE(reading.stored);
    EXPECT_EQ(reading.values, (std::vector<int>{1, 0, 0, 0, 0}));
    // One line covers both loads: the missing key logs nothing, and the text with several bad
    // fields gets a single line. In "1/x/9", field 1 is no number, 9 is past a list of 6, and
    // fields 3 and 4 are absent.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("field 1 \"x\" is not a number"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("field 4 is missing"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Prefs::GetString("Key_StyleUnicorn"), "1/x/9");
    Prefs::Install(nullptr);
}

}  // namespace
}  // namespace kp
