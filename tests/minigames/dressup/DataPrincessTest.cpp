/*
 * Pins down how the eight unlock lists of the dress-up turn into stored JSON and back. One test
 * compares the written text exactly; the other puts a text in Prefs, loads it over a record that
 * already holds the start values and compares what came out. Damaged input must also leave a log
 * line and a copy under a second key, while merely short input must stay quiet.
 */
#include "minigames/dressup/Data_Princess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

using B = std::vector<bool>;

// The scene's start: three items, the first two free.
Data_Princess Start() {
    const B start{true, true, false};
    return {start, start, start, start, start, start, start, start};
}

TEST(DataPrincessTest, WritesOneArrayPerCategoryInRecordOrder) {
    Data_Princess d = Start();
    // One entry instead of three shows that an array is as long as its list, not padded to a fixed
    // size.
    d.list_giay = {true};
    EXPECT_EQ(JsonRecord::Write(d),
              R"({"list_da":[true,true,false],"list_mu":[true,true,false],"list_tui":[true,true,false],)"
              R"("list_gangtay":[true,true,false],"list_toc":[true,true,false],"list_vay":[true,true,false],)"
              R"("list_vong":[true,true,false],"list_giay":[true]})");
}

TEST(DataPrincessTest, LoadingKeepsEveryStoredUnlockAndTheStartValuesOfWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string stored;
        B da, mu, vay;  // three of the eight arrays after reading
        bool logged;
    };
    const B start{true, true, false};
    // In the short case [false] over the start {true,true,false} gives {false,true,false}, an
    // empty array gives the start back, and five entries stay five. In the mistyped case the
    // number 1 is no bool, so that entry keeps the start's true.
    const Case cases[] = {
        {"whole",
         JsonRecord::Write(Data_Princess{B{1, 1, 1}, B{1, 1, 1}, B{1, 1, 1}, B{1, 1, 1}, B{1, 1, 1}, B{1, 1, 1},
                                         B{1, 1, 1}, B{1, 1, 1}}),
         {true, true, true},
         {true, true, true},
         {true, true, true},
         false},
        {"short arrays take the start values past their end, quietly",
         R"({"list_da":[false],"list_mu":[],"list_tui":[true,true,false],"list_gangtay":[true,true,false],)"
         R"("list_toc":[true,true,false],"list_vay":[true,true,true,true,true],"list_vong":[true,true,false],)"
         R"("list_giay":[true,true,false]})",
         {false, true, false},
         start,
         {true, true, true, true, true},
         false},
        {"missing and mistyped arrays and entries keep the start, extra keys are ignored",
         R"({"list_da":[true,true,true],"list_mu":"yes","list_vay":[true,1,true],"extra":7})",
         {true, true, true},
         start,
         {true, true, true},
         true},
        {"not an object", R"([true,false])", start, start, start, true},
        {"malformed", R"({"list_da":[true,)", start, start, start, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The last check looks for a key an earlier case may have written, so the store is
        // installed anew each time.
        Prefs::Install(nullptr);
        Prefs::SetString("data_princess", k.stored);
        LogCapture log;
        // Loading overlays this record in place, so it must hold the start values beforehand.
        Data_Princess read = Start();
        JsonRecord::Load("data_princess", read);
        EXPECT_EQ(read.list_da, k.da);
        EXPECT_EQ(read.list_mu, k.mu);
        EXPECT_EQ(read.list_vay, k.vay);
        EXPECT_EQ(!log.lines().empty(), k.logged);
        EXPECT_EQ(Prefs::HasKey("data_princess_unreadable"), k.logged) << "a damaged text is kept aside";
    }
    Prefs::Install(nullptr);
}

}  // namespace
}  // namespace kp::test
