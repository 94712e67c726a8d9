#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "minigames/puzzle/Picture_data.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

using Flags = std::vector<bool>;

// "110" -> {true, true, false}.
Flags F(const char* bits) {
    Flags out;
    for (const char* c = bits; *c; ++c) out.push_back(*c == '1');
    return out;
}

TEST(PictureDataTest, StoredEntriesOverlayTheScenesValuesOneByOne) {
    struct Case {
        const char* stored;
        bool whole;
        const char* unlock;
        const char* color;
    };
    // The scene's values: three pictures, the first one free, none solved.
    const Case cases[] = {
        {R"({"is_unlock":[true,true,false],"is_color":[true,false,false]})", true, "110", "100"},
        // Short arrays keep the scene's values past their end.
        {R"({"is_unlock":[false],"is_color":[true]})", true, "000", "100"},
        // Long arrays keep their extra entries.
        {R"({"is_unlock":[true,false,false,true],"is_color":[false,false,false,true]})", true, "1001", "0001"},
        // One unreadable or missing array, or entry, costs only itself.
        {R"({"is_unlock":"yes","is_color":[false,true]})", false, "100", "010"},
        {R"({"is_unlock":[true,7,true],"is_color":[false,true]})", false, "101", "010"},
        {R"({"is_unlock":[true,true],"extra":3})", false, "110", "000"},
        {R"(not a record)", false, "100", "000"},
        {R"([true,true])", false, "100", "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Picture_data data{{true, false, false}, {false, false, false}};
        EXPECT_EQ(JsonRecord::Read(c.stored, data).Whole(), c.whole);
        EXPECT_EQ(data.is_unlock, F(c.unlock));
        EXPECT_EQ(data.is_color, F(c.color));
    }
}

TEST(PictureDataTest, OwnShapeNeedsBothArraysSoAnEnglishRecordIsNotMistakenForIt) {
    struct Case {
        const char* text;
        bool own;
    };
    const Case cases[] = {
        {R"({"is_unlock":[true,false],"is_color":[false,false]})", true},
        {R"({"is_unlock":[true,true,false,false,false],"is_fruitdone":[false],"is_fitmentdone":[false],)"
         R"("is_animalsdone":[false],"is_fooddone":[false],"is_personaldone":[false]})",
         false},
        {R"({"is_color":[true]})", false},
        // Its keys are this record's even where an array does not read: adopted entry by entry.
        {R"({"is_unlock":[true],"is_color":7})", true},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Picture_data::HasOwnShape(c.text), c.own) << c.text;
}

TEST(PictureDataTest, WritesBothArraysInOrderAndIgnoresIndicesOutsideThem) {
    Picture_data data{{true, false}, {false, false}};
    LogCapture log;
    data.Unlock(1);
    data.SetColor(0);
    for (int outside : {-1, 2, 1 << 30}) {
        data.Unlock(outside);
        data.SetColor(outside);
        EXPECT_FALSE(data.IsUnlocked(outside));
        EXPECT_FALSE(data.IsColor(outside));
    }
    EXPECT_EQ(JsonRecord::Write(data), R"({"is_unlock":[true,true],"is_color":[true,false]})");
    EXPECT_TRUE(log.Contains("outside"));
}

}  // namespace
}  // namespace kp::test
