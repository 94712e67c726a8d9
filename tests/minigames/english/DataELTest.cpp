/*
 * Checks the English progress record without a scene: the exact JSON it writes, how partial or
 * damaged text is read over fallback values, which texts count as this record, and the bounds on
 * topic numbers. The constant kStart is both the fallback handed to Read and the baseline of the
 * comparisons. Table rows are independent of each other and named in the trace, so a failing one
 * can be told apart.
 */
#include "minigames/english/Data_EL.h"

#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

// Topics 0 and 1 start open. The next two arrays hold two entries and one, so padding to the start
// length gives a different size for each.
const Data_EL kStart{{true, true, false, false, false}, {false, false}, {false}, {}, {}, {}};

TEST(DataELTest, WritesTheKeysInTheRecordsOrder) {
    EXPECT_EQ(JsonRecord::Write(kStart),
              R"({"is_unlock":[true,true,false,false,false],"is_fruitdone":[false,false],"is_fitmentdone":[false],)"
              R"("is_animalsdone":[],"is_fooddone":[],"is_personaldone":[]})");
}

// Entry i comes from the text when it is a boolean there, otherwise from the start record; entries
// past the start length are kept. With [false,null,true,"x",true], entries 1 and 3 fall back,
// which gives false, true, true, false, true.
TEST(DataELTest, ReadsEntryByEntryOverTheStartValues) {
    const struct {
        const char* name;
        const char* text;
        Data_EL expected;
    } cases[] = {
        {"whole record, longer arrays kept",
         R"({"is_unlock":[true,true,true,false,false,true],"is_fruitdone":[true,false,true],"is_fitmentdone":[false],)"
         R"("is_animalsdone":[true],"is_fooddone":[],"is_personaldone":[false]})",
         {{true, true, true, false, false, true}, {true, false, true}, {false}, {true}, {}, {false}}},
        {"short arrays padded from the start values",
         R"({"is_unlock":[false,true,true],"is_fruitdone":[],"is_fitmentdone":[],"is_animalsdone":[],"is_fooddone":[],"is_personaldone":[]})",
         {{false, true, true, false, false}, {false, false}, {false}, {}, {}, {}}},
        {"missing and mistyped fields take the start values, the rest is kept",
         R"({"is_unlock":[true,true,false,true,false],"is_fruitdone":"yes","extra":1})",
         {{true, true, false, true, false}, {false, false}, {false}, {}, {}, {}}},
        {"an unreadable entry keeps its start value, the others are taken",
         R"({"is_unlock":[false,null,true,"x",true],"is_fruitdone":[true]})",
         {{false, true, true, false, true}, {true, false}, {false}, {}, {}, {}}},
        {"not an object", R"([true,true,true,true,true])", kStart},
        {"cut short: what comes before the damage is taken",
         R"({"is_unlock":[true,true,true)",
         {{true, true, true, false, false}, {false, false}, {false}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_EQ(Data_EL::Read(c.text, kStart), c.expected);
    }
}

// In these rows a text is accepted when is_unlock stands beside another key of this record,
// is_color is absent and the JSON is complete. The key is_unlock alone is not enough, since the
// puzzle record has it too. Unlike Read, the check takes nothing from a text cut short.
TEST(DataELTest, TellsItsOwnShapeFromThePuzzlesAndOthers) {
    const struct {
        const char* text;
        bool own;
    } cases[] = {
        {R"({"is_unlock":[true],"is_fruitdone":[false],"is_fitmentdone":[]})", true},
        {R"({"is_unlock":[true],"is_personaldone":[]})", true},
        {R"({"is_unlock":[true,true,true],"is_color":[false,false,false]})", false},
        {R"({"is_unlock":[true],"is_fruitdone":[],"is_color":[]})", false},
        {R"({"is_unlock":[true]})", false},
        {R"({"unlock":[true,false]})", false},
        {R"({"is_unlock":[true],"is_fruitdone":)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Data_EL::IsOwnShape(c.text), c.own);
    }
}

TEST(DataELTest, TopicsOutsideTheRecordReadLockedAndCannotBeUnlocked) {
    test::LogCapture log;
    Data_EL record = kStart;
    // -1 and 5 lie just outside topics 0 to 4. A refused Unlock returns false and must neither
    // grow nor alter the arrays.
    for (int topic : {-1, 5, 1 << 30}) {
        EXPECT_FALSE(record.IsUnlocked(topic));
        EXPECT_FALSE(record.Unlock(topic));
    }
    EXPECT_EQ(record, kStart);
    EXPECT_TRUE(record.Unlock(4));
    EXPECT_TRUE(record.IsUnlocked(4));
}

}  // namespace
}  // namespace kp
