/*
 * Exercises the small value pieces of the engine core: seeded random numbers, statics that start
 * afresh with each run, methods called by name with typed arguments, and ISO 8601 times. Tests
 * that need engine state put a World on the stack, and facades such as Random and Clock then
 * answer from it without being handed it. Time moves only when a test calls RunFrames, at 0.02 s a
 * frame, so delays and clock readings come out the same each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/RunStatic.h"
#include "engine/core/WallClock.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

TEST(RandomTest, IntegersExcludeTheUpperBoundRealsIncludeBoth) {
    RandomGenerator g(42);
    std::set<int> seen;
    // With three possible integers, 2000 draws make it practically impossible to miss one, so the
    // set comparison below checks that 1, 2 and 3 are all reachable.
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = g.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // An empty or reversed integer range is no error: the first argument comes back, so Range(5,
    // 2) gives 5.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(2.f, 2.f), 2.f);
    EXPECT_GE(g.Range(INT32_MIN, INT32_MAX), INT32_MIN);  // the span does not overflow
}

TEST(RandomTest, SameSeedSameSequence) {
    RandomGenerator a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // A different seed may still give equal single draws by chance, so one difference in
        // twenty is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, FacadeUsesTheWorldSeed) {
    std::vector<int> first, second;
    {
        // The block ends the first World before the second begins, so the second sequence starts
        // again from seed 99 instead of continuing the first.
        World w(99);
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
    }
    {
        World w(99);
        for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(first, second);
}

// These members live as long as the process, longer than any World. The value in braces is what a
// new run reads again; instance has none and starts empty.
struct WithStatics {
    static inline RunStatic<bool> loaded{false};
    static inline RunStatic<int> id{1};
    static inline RunStatic<Ref<GameObject>> instance;
};

TEST(RunStaticTest, ANewRunStartsTheStaticsFresh) {
    {
        World w;
        WithStatics::loaded = true;
        WithStatics::id = 3;
        WithStatics::instance = w.CreateObject("x");
        EXPECT_EQ(WithStatics::instance->name, "x");
    }
    // Nothing resets the statics by hand: starting another World is enough. Otherwise instance
    // would still refer to an object of the World that ended with the block.
    World w2;
    EXPECT_FALSE(WithStatics::loaded);
    EXPECT_EQ(WithStatics::id.get(), 1);
    EXPECT_FALSE(WithStatics::instance.get());
}

// Each method appends to one string, so a single comparison shows which calls ran, in what order
// and with which arguments.
class Ops : public Behaviour {
    KP_CLASS(Ops)
public:
    std::string seen;
    void Key(int id) { seen += "key" + std::to_string(id); }
    // The float is cut to a whole number of tenths to keep the text short: Mix(0.5f, true, "x")
    // appends "5Tx".
    void Mix(float f, bool b, std::string s) { seen += std::to_string(static_cast<int>(f * 10)) + (b ? "T" : "F") + s; }
    bool Ask() {
        seen += "ask";
        return true;
    }
    void Say() { seen += "say"; }
    void SayTo(std::string who) { seen += "say" + who; }
    Routine Later() {
        co_await Wait(0.1f);
        seen += "later";
    }
};
const ClassInfo& Ops::StaticClass() {
    // SayTo is registered under the name "Say" as well, which makes an overload pair of two
    // methods. Order matters where no entry has the wanted argument count, because the first of
    // the name is then taken.
    static const ClassInfo info("Ops", {KP_OP(Ops, Key), KP_OP(Ops, Mix), KP_OP(Ops, Ask), KP_OP(Ops, Later),
                                        KP_OP(Ops, Say), Op("Say", &Ops::SayTo)});
    return info;
}

TEST(OperationsTest, CallsByNameWithTypedArgumentsAndStartsRoutines) {
    test::LogCapture log;
    World w;
    GameObject* g = w.CreateObject("g");
    auto* o = g->AddComponent<Ops>();
    const ClassInfo& info = o->Class();
    EXPECT_EQ(info.name(), "Ops");
    ASSERT_NE(info.Find("Mix"), nullptr);
    // The table names only the class and the method; the argument kinds follow from the signature
    // of Mix.
    EXPECT_EQ(info.Find("Mix")->args, (std::vector<ArgKind>{ArgKind::Float, ArgKind::Bool, ArgKind::Text}));
    EXPECT_TRUE(info.Find("Key")->invoke(*o, {Arg{4}}));
    EXPECT_TRUE(info.Find("Mix")->invoke(*o, {Arg{0.5f}, Arg{true}, Arg{std::string("x")}}));
    EXPECT_TRUE(info.Find("Ask")->invoke(*o, {}));
    // A missing argument and a float given for an int are both refused before Key runs, so neither
    // leaves a trace in seen.
    EXPECT_FALSE(info.Find("Key")->invoke(*o, {}));
    EXPECT_FALSE(info.Find("Key")->invoke(*o, {Arg{1.5f}}));
    // A routine counts as called once it has started. Its text arrives only after the 0.1 s wait,
    // which the five frames below cover.
    EXPECT_TRUE(g->SendMessage("Later"));
    EXPECT_FALSE(g->SendMessage("Missing"));
    w.RunFrames(5);
    EXPECT_EQ(o->seen, "key45Txasklater");
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST(OperationsTest, OverloadsShareANameAndAreChosenByArgumentCount) {
    test::LogCapture log;
    World w;
    GameObject* g = w.CreateObject("g");
    auto* o = g->AddComponent<Ops>();
    EXPECT_EQ(o->Class().Find("Say", 1)->args, std::vector<ArgKind>{ArgKind::Text});
    EXPECT_TRUE(o->Class().Find("Say", 0)->args.empty());
    EXPECT_EQ(o->Class().Find("Key", 3), o->Class().Find("Key")) << "no exact count: the first of the name";
    EXPECT_TRUE(g->SendMessage("Say", {Arg{std::string("Bo")}}));
    EXPECT_TRUE(g->SendMessage("Say"));
    // Invoke goes through the same names after a delay, here without arguments, so it picks Say
    // and adds the last "say".
    o->Invoke("Say", 0.1f);
    w.RunFrames(10);
    EXPECT_EQ(o->seen, "sayBosaysay");
}

TEST(WallClockTest, ParsesAndFormatsIso8601) {
    auto t = WallClock::ParseIso8601("2026-12-23T10:15:30Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(WallClock::FormatIso8601Utc(*t), "2026-12-23T10:15:30Z");
    // 12:15:30.250 at two hours ahead is 10:15:30.250 UTC, and the formatted text drops the
    // fraction.
    auto shifted = WallClock::ParseIso8601("2026-12-23T12:15:30.250+02:00");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(WallClock::FormatIso8601Utc(*shifted), "2026-12-23T10:15:30Z");
    // The bad inputs cover empty text, another layout, month 13, text after the Z and a missing
    // time. The last two are well formed, but their years are refused.
    for (const char* bad : {"", "12/23/2026 10:15:30 AM", "2026-13-01T00:00:00Z", "2026-12-23T10:15:30Zjunk",
                            "2026-12-23", "9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z"})
        EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
}

TEST(WallClockTest, SetClockAdvancesWithRealTime) {
    World w;
    auto t = *WallClock::ParseIso8601("2026-12-23T23:59:00Z");
    w.clock().Set(t, 3600, w.realTicks());
    // 50 frames make a second, so this is 90 s: 23:59:00 becomes 00:00:30 on the next day. The
    // 3600 s offset puts local time at 01:00:30.
    w.RunFrames(50 * 90);
    EXPECT_EQ(WallClock::FormatIso8601Utc(Clock::UtcNow()), "2026-12-24T00:00:30Z");
    CivilTime local = Clock::LocalNow();
    EXPECT_EQ(local.hour, 1);
    EXPECT_EQ(local.minute, 0);
}

}  // namespace
}  // namespace kp::test
