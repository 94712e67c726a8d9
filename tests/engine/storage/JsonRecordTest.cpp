/*
 * Checks how records become JSON text and are read back. A record names its members in Fields, and
 * that one list serves both directions. Most read tests start from a filled record, because
 * whatever the text lacks or spoils must keep the value it had. The Load and Store tests go
 * through Prefs and also check what is logged and when a damaged text is copied to a second key.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

struct Data_minigame {
    std::vector<bool> unlock;
    void Fields(RecordFields& f) { f.Field("unlock", unlock); }
};

// Has one member of each kind the tests cover, and default equality, so a whole record can be
// compared in one step.
struct Everything {
    int level = 0;
    float speed = 0.0f;
    bool sound = false;
    std::string style;
    std::vector<bool> unlock;
    std::vector<int> scores;
    // The order of these calls is the order of the fields in the written text, which the tests
    // compare exactly.
    void Fields(RecordFields& f) {
        f.Field("level", level);
        f.Field("speed", speed);
        f.Field("sound", sound);
        f.Field("style", style);
        f.Field("unlock", unlock);
        f.Field("scores", scores);
    }
    bool operator==(const Everything&) const = default;
};

// No member equals its default, so a value that survives a read is seen to come from here and not
// from a fresh record. 2147483647 is the largest 32-bit int and must pass the range check.
const Everything kFilled{-3, 2.5f, true, "1/0/2", {true, false, true}, {7, -1, 2147483647}};

TEST(JsonRecordTest, WritesFieldsInOrderAndReadsThemBack) {
    EXPECT_EQ(JsonRecord::Write(Data_minigame{{true, false, false}}), R"({"unlock":[true,false,false]})");
    const std::string text = JsonRecord::Write(kFilled);
    EXPECT_EQ(text, R"({"level":-3,"speed":2.5,"sound":true,"style":"1/0/2","unlock":[true,false,true],)"
                    R"("scores":[7,-1,2147483647]})");
    Everything read;
    ASSERT_TRUE(JsonRecord::Read(text, read));
    EXPECT_EQ(read, kFilled);
}

TEST(JsonRecordTest, ExtraFieldsAreIgnoredAndAShortArrayKeepsTheEntriesItLacks) {
    Data_minigame record{{true, true}};
    ASSERT_TRUE(JsonRecord::Read(R"({"other":{"x":[1]},"unlock":[false]})", record));
    EXPECT_EQ(record.unlock, (std::vector<bool>{false, true}));
    // An empty array lacks both entries, so it changes nothing; it does not clear the vector.
    ASSERT_TRUE(JsonRecord::Read(R"({"unlock":[]})", record));
    EXPECT_EQ(record.unlock, (std::vector<bool>{false, true}));
}

TEST(JsonRecordTest, FloatsAreWrittenShortestAndNonFiniteAsZero) {
    struct Speed {
        float value;
        void Fields(RecordFields& f) { f.Field("value", value); }
    };
    // Widened to double, 0.1f is about 0.100000001490116. The text 0.1 is the shortest that reads
    // back to the same float, which the next lines confirm.
    EXPECT_EQ(JsonRecord::Write(Speed{0.1f}), R"({"value":0.1})");
    Speed read{0};
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(Speed{0.1f}), read));
    EXPECT_EQ(read.value, 0.1f);

    test::LogCapture log;
    // JSON has no way to write NaN, so the field becomes zero and its name is logged. The result
    // stays readable, and reading it adds no second line.
    const std::string text = JsonRecord::Write(Speed{std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(text, R"({"value":0.0})");
    EXPECT_TRUE(JsonRecord::Read(text, read));
    EXPECT_EQ(log.Count("\"value\" is not a finite number"), 1);
}

TEST(JsonRecordTest, TextThatIsNotUtf8StillWritesValidJson) {
    struct Name {
        std::string value;
        void Fields(RecordFields& f) { f.Field("value", value); }
    };
    Name read{"before"};
    // The literal is split because b is a hex digit: in one piece, the escape would swallow it.
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(Name{"a\xFF"
                                                        "b"}),
                                 read));
    // The three bytes EF BF BD are U+FFFD, the replacement character, which stands in for the
    // single bad byte.
    EXPECT_EQ(read.value,
              "a\xEF\xBF\xBD"
              "b");
}

// Each case reads over kFilled, which stands for the record's start values.
struct LenientCase {
    const char* name;
    std::string text;
    Everything expected;
    // Counts what was present but could not be used, while missing counts fields that were never
    // reached or never there. Text cut after "speed": gives 1 for the cut and 4 missing, namely
    // speed, style, unlock and scores. Text that is not an object at all counts as 1 unreadable
    // and 0 missing.
    std::size_t unreadable;
    std::size_t missing;
};

const LenientCase kLenientCases[] = {
    {"empty text", "", kFilled, 1, 0},
    {"not json", "unlock=true", kFilled, 1, 0},
    {"an array", "[true,false]", kFilled, 1, 0},
    {"a number", "3", kFilled, 1, 0},
    {"cut short keeps the fields before the cut",
     R"({"level":1,"sound":false,"speed":)",
     {1, 2.5f, false, "1/0/2", {true, false, true}, {7, -1, 2147483647}},
     1,
     4},
    {"cut short keeps the entries before the cut",
     R"({"unlock":[false,true,false,fal)",
     {-3, 2.5f, true, "1/0/2", {false, true, false}, {7, -1, 2147483647}},
     1,
     5},
    {"a number cut by the end is not taken",
     R"({"scores":[1,2,3)",
     {-3, 2.5f, true, "1/0/2", {true, false, true}, {1, 2, 2147483647}},
     1,
     5},
    {"a missing field keeps its value",
     R"({"level":1,"speed":1,"sound":false,"style":"","unlock":[false]})",
     {1, 1.0f, false, "", {false, false, true}, {7, -1, 2147483647}},
     0,
     1},
    {"a null entry keeps its value, the others are read",
     R"({"level":1,"speed":1,"sound":false,"style":"","unlock":[false,null,false],"scores":[1,null]})",
     {1, 1.0f, false, "", {false, false, false}, {1, -1, 2147483647}},
     2,
     0},
    {"extra entries are kept",
     R"({"level":1,"speed":1,"sound":false,"style":"","unlock":[false,true,false,true,true],"scores":[]})",
     {1, 1.0f, false, "", {false, true, false, true, true}, {7, -1, 2147483647}},
     0,
     0},
    {"values of the wrong type keep theirs",
     R"({"level":"1","speed":"fast","sound":1,"style":null,"unlock":3,"scores":{"a":1}})", kFilled, 6, 0},
    {"numbers out of range keep theirs",
     R"({"level":2147483648,"speed":1e300,"sound":true,"style":"","unlock":[true,1],"scores":[1.5,-2147483649,5]})",
     {-3, 2.5f, true, "", {true, false, true}, {7, -1, 5}},
     5,
     0},
    {"text that is not UTF-8 is read with replacement characters",
     "{\"level\":1,\"speed\":1,\"sound\":true,\"style\":\"a\xFF\",\"unlock\":[],\"scores\":[]}",
     {1, 1.0f, true, "a\xEF\xBF\xBD", {true, false, true}, {7, -1, 2147483647}},
     1,
     0},
    {"nesting past any record is not read",
     std::string(R"({"level":5,"x":)") + std::string(100, '['),
     {5, 2.5f, true, "1/0/2", {true, false, true}, {7, -1, 2147483647}},
     1,
     5},
};

TEST(JsonRecordTest, ReadsEntryByEntryKeepingWhatCannotBeRead) {
    for (const LenientCase& c : kLenientCases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        Everything record = kFilled;
        const JsonRecord::Reading reading = JsonRecord::Read(c.text, record);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(reading.unreadable, c.unreadable) << reading.details;
        EXPECT_EQ(reading.missing, c.missing) << reading.details;
        // A Reading converts to true only if nothing was unreadable and nothing was missing.
        EXPECT_EQ(static_cast<bool>(reading), c.unreadable == 0 && c.missing == 0);
        EXPECT_TRUE(log.Lines().empty()) << "Read leaves the logging to Load";
    }
}

class JsonRecordLoadTest : public ::testing::Test {
protected:
    // Installing null on both sides of a test gives it an empty memory store and leaves none of
    // its keys to the next one.
    JsonRecordLoadTest() { Prefs::Install(nullptr); }
    ~JsonRecordLoadTest() override { Prefs::Install(nullptr); }
    test::LogCapture log;
};

TEST_F(JsonRecordLoadTest, AnAbsentOrEmptyKeyLeavesTheDefaultsSilently) {
    Everything record = kFilled;
    EXPECT_FALSE(JsonRecord::Load("data", record).stored);
    // A stored empty string counts as no record: stored is false, the record is untouched and
    // nothing is logged.
    Prefs::SetString("data", "");
    EXPECT_FALSE(JsonRecord::Load("data", record).stored);
    EXPECT_EQ(record, kFilled);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonRecordLoadTest, ADamagedTextIsKeptAsideOnceAndTheNextStoreLosesNoReadableEntry) {
    const std::string damaged = R"({"unlock":[true,null,true,true],"level":"x")";
    Prefs::SetString("data", damaged);
    Everything record;
    // One entry shorter than the stored array. The null at index 1 keeps the false set here, and
    // the fourth entry is appended, which gives true, false, true, true.
    record.unlock = {false, false, false};
    const JsonRecord::Reading reading = JsonRecord::Load("data", record);
    EXPECT_TRUE(reading.stored);
    EXPECT_EQ(record.unlock, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Prefs::GetString("data_unreadable"), damaged);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"data\""), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(damaged), std::string::npos) << log.Lines()[0];

    // Overwrites the damaged text with a whole record, so the next Load has nothing to report and
    // the log stays at one line.
    JsonRecord::Store("data", record);
    Everything reread;
    EXPECT_TRUE(JsonRecord::Load("data", reread));
    EXPECT_EQ(reread.unlock, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Prefs::GetString("data_unreadable"), damaged) << "the copy outlives the repair";
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(JsonRecordLoadTest, AnOlderRecordWithoutSomeFieldsIsLoggedButNotSetAside) {
    Prefs::SetString("data", R"({"level":4})");
    Everything record = kFilled;
    const JsonRecord::Reading reading = JsonRecord::Load("data", record);
    // The record has six fields and the text holds only level, which leaves five.
    EXPECT_EQ(reading.missing, 5u);
    EXPECT_EQ(record.level, 4);
    // Nothing in the text was unreadable, so the next Store would lose nothing and no copy is
    // needed.
    EXPECT_FALSE(Prefs::HasKey("data_unreadable"));
    EXPECT_EQ(log.Count("no field \"speed\""), 1);
}

TEST(JsonRecordTest, KeysListTheObjectsKeysInOrderAndNothingForOtherText) {
    // Only top-level keys are listed, so inner is absent. The cut object gives no keys although
    // is_unlock was complete: unlike Read, Keys takes nothing from broken text.
    const struct {
        const char* text;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"is_unlock":[true],"is_color":[false],"n":{"inner":1}})", {"is_unlock", "is_color", "n"}},
        {"{}", {}},
        {"[1,2]", {}},
        {"\"is_unlock\"", {}},
        {R"({"is_unlock":[true])", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonRecord::Keys(c.text), c.keys);
    }
}

}  // namespace
}  // namespace kp
