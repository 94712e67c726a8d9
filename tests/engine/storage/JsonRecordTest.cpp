#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

struct Data_minigame {
    std::vector<bool> unlock;
    void Fields(RecordFields& f) { f.Field("unlock", unlock); }
};

struct Everything {
    int level = 0;
    float speed = 0.0f;
    bool sound = false;
    std::string style;
    std::vector<bool> unlock;
    std::vector<int> scores;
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

const Everything kFilled{-3, 2.5f, true, "1/0/2", {true, false, true}, {7, -1, 2147483647}};

TEST(JsonRecordTest, WritesFieldsInOrderAndReadsThemBack) {
    EXPECT_EQ(JsonRecord::Write(Data_minigame{{true, false, false}}), R"({"unlock":[true,false,false]})");
    const std::string text = JsonRecord::Write(kFilled);
    EXPECT_EQ(text,
              R"({"level":-3,"speed":2.5,"sound":true,"style":"1/0/2","unlock":[true,false,true],)"
              R"("scores":[7,-1,2147483647]})");
    Everything read;
    ASSERT_TRUE(JsonRecord::Read(text, read));
    EXPECT_EQ(read, kFilled);
}

TEST(JsonRecordTest, ExtraFieldsAreIgnoredAndEmptyArraysKept) {
    Data_minigame record{{true}};
    ASSERT_TRUE(JsonRecord::Read(R"({"other":{"x":[1]},"unlock":[]})", record));
    EXPECT_TRUE(record.unlock.empty());
}

TEST(JsonRecordTest, FloatsAreWrittenShortestAndNonFiniteAsZero) {
    struct Speed {
        float value;
        void Fields(RecordFields& f) { f.Field("value", value); }
    };
    EXPECT_EQ(JsonRecord::Write(Speed{0.1f}), R"({"value":0.1})");
    Speed read{0};
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(Speed{0.1f}), read));
    EXPECT_EQ(read.value, 0.1f);

    test::LogCapture log;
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
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(Name{"a\xFF" "b"}), read));
    EXPECT_EQ(read.value, "a\xEF\xBF\xBD" "b");
}

struct BadCase {
    const char* name;
    const char* text;
    const char* logged;
};

const BadCase kBadCases[] = {
    {"empty text", "", "malformed text"},
    {"cut short", R"({"level":1,"speed":)", "malformed text"},
    {"not json", "unlock=true", "malformed text"},
    {"an array", "[true,false]", "not an object"},
    {"a number", "3", "not an object"},
    {"missing field", R"({"level":1,"speed":1,"sound":true,"style":"","unlock":[]})", "missing field \"scores\""},
    {"array is a number", R"({"level":1,"speed":1,"sound":true,"style":"","unlock":3,"scores":[]})",
     "\"unlock\" is not an array of booleans"},
    {"array holds a number", R"({"level":1,"speed":1,"sound":true,"style":"","unlock":[true,1],"scores":[]})",
     "\"unlock\" is not an array of booleans"},
    {"int is text", R"({"level":"1","speed":1,"sound":true,"style":"","unlock":[],"scores":[]})",
     "\"level\" is not an integer"},
    {"int is fractional", R"({"level":1.5,"speed":1,"sound":true,"style":"","unlock":[],"scores":[]})",
     "\"level\" is not an integer"},
    {"int past 32 bits", R"({"level":2147483648,"speed":1,"sound":true,"style":"","unlock":[],"scores":[]})",
     "\"level\" is not an integer"},
    {"array int past 32 bits",
     R"({"level":1,"speed":1,"sound":true,"style":"","unlock":[],"scores":[-2147483649]})",
     "\"scores\" is not an array of integers"},
    {"float past float range", R"({"level":1,"speed":1e300,"sound":true,"style":"","unlock":[],"scores":[]})",
     "\"speed\" is not a number"},
    {"bool is a number", R"({"level":1,"speed":1,"sound":1,"style":"","unlock":[],"scores":[]})",
     "\"sound\" is not a boolean"},
    {"text is null", R"({"level":1,"speed":1,"sound":true,"style":null,"unlock":[],"scores":[]})",
     "\"style\" is not a text"},
};

TEST(JsonRecordTest, BadTextGivesNoRecordAndLeavesTheRecordUntouched) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        Everything record = kFilled;
        EXPECT_FALSE(JsonRecord::Read(c.text, record));
        EXPECT_EQ(record, kFilled);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
    }
}

TEST(JsonRecordTest, KeysListTheObjectsKeysInOrderAndNothingForOtherText) {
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
