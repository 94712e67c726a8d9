// Tracing: paths read into strokes; a picture completes only stroke by stroke in its order
// and direction; leaving the path pauses it; a fast finger still traces; the stars follow how
// closely the path was followed; the sheet's band, outline and mask sit where the strokes are.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/trace/TraceArt.h"
#include "kit/trace/Tracer.h"

namespace kp::trace {
namespace {

// The letter A in a 100-pixel box: left leg down, right leg down, then the bar.
constexpr const char* kA = "M 50 10 L 20 90 M 50 10 L 80 90 M 30 62 L 70 62";
constexpr float kTolerance = 8.f;

// Drags a finger along `points` in steps of `step` pixels.
std::vector<Tracer::Stretch> Drag(Tracer& t, const std::vector<Vector2>& points, float step = 2.f) {
    std::vector<Tracer::Stretch> all;
    t.Begin(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i];
        const int n = std::max(1, int(Vector2::Distance(a, b) / step));
        for (int k = 1; k <= n; ++k) {
            auto s = t.Move(a + (b - a) * (float(k) / float(n)));
            all.insert(all.end(), s.begin(), s.end());
        }
    }
    t.End();
    return all;
}

TEST(TracePath, ReadsStrokesAndRefusesWhatItCannotRead) {
    std::string error;
    const auto a = ParsePath(kA, 100.f, {}, &error);
    ASSERT_EQ(a.size(), 3u) << error;
    EXPECT_NEAR(a[2].length(), 40.f, 1e-3f);
    EXPECT_EQ(a[0].At(0), (Vector2{50, 10}));
    const auto curve = ParsePath("M 0 0 C 0 50 100 50 100 0", 200.f, {10, 10}, &error);
    ASSERT_EQ(curve.size(), 1u) << error;
    EXPECT_GT(curve[0].points().size(), 20u) << "a curve is flattened into short lines";
    EXPECT_NEAR(curve[0].At(curve[0].length()).x, 210.f, 1e-3f) << "scaled and moved";
    for (const char* bad : {"", "L 1 1", "M 1", "M 1 1 X 2 2", "M 1 1 L 2", "M 1 1", "M 1 1 L 1e9 1", "M 0 1 L 0 1"}) {
        EXPECT_TRUE(ParsePath(bad, 100.f, {}, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Tracer, CompletesOnlyInItsStrokeOrderAndDirection) {
    Tracer t(ParsePath(kA, 100.f), kTolerance);
    // The bar, the right leg and the left leg backwards: none is the stroke to trace now (the
    // last two end on the left leg's start, which may take the tracing a finger's width in).
    EXPECT_TRUE(Drag(t, {{30, 62}, {70, 62}}).empty());
    Drag(t, {{80, 90}, {50, 10}});
    Drag(t, {{20, 90}, {50, 10}});
    EXPECT_EQ(t.stroke(), 0);
    EXPECT_LT(t.progress(), 2 * kTolerance);
    EXPECT_FALSE(Drag(t, {{50, 10}, {20, 90}}).empty());
    EXPECT_EQ(t.stroke(), 1);
    EXPECT_TRUE(Drag(t, {{30, 62}, {70, 62}}).empty()) << "still not the bar's turn";
    Drag(t, {{50, 10}, {80, 90}});
    EXPECT_EQ(t.stroke(), 2);
    EXPECT_FALSE(t.done());
    Drag(t, {{30, 62}, {70, 62}});
    EXPECT_TRUE(t.done());
    EXPECT_EQ(t.Stars(), 3);
}

TEST(Tracer, LeavingThePathPausesUntilTheFingerComesBack) {
    Tracer t(ParsePath("M 0 50 L 100 50", 100.f), kTolerance);
    t.Begin({0, 50});
    t.Move({40, 50});
    EXPECT_NEAR(t.progress(), 40.f, 1e-3f);
    t.Move({40, 80});  // off the path
    EXPECT_FALSE(t.following());
    t.Move({70, 52});  // back on it, but further on than where it stopped
    EXPECT_NEAR(t.progress(), 40.f, 1e-3f) << "no skipping ahead";
    t.Move({42, 52});  // where it stopped
    t.Move({100, 50});
    EXPECT_TRUE(t.done());
    EXPECT_EQ(t.slips(), 1);
    EXPECT_LT(t.Stars(), 3);
}

TEST(Tracer, AFastFingerTracesAsWellAsASlowOne) {
    Tracer t(ParsePath("M 0 50 L 100 50 L 100 0", 100.f), kTolerance);
    EXPECT_TRUE(t.Begin({0, 50}));
    const auto stretches = t.Move({100, 50});  // one frame, the whole way
    EXPECT_FALSE(stretches.empty());
    t.Move({100, 0});
    EXPECT_TRUE(t.done());
    float covered = 0.f;
    for (const auto& s : t.Move({0, 0})) covered += s.to - s.from;
    EXPECT_EQ(covered, 0.f) << "nothing more once done";
}

TEST(Tracer, StarsFollowHowCloselyThePathWasFollowed) {
    struct Case {
        const char* what;
        float wobble;  // sideways swing, share of the tolerance
        int expected;
    } cases[] = {
        {"on the line", 0.f, 3}, {"a little off", 0.2f, 3}, {"well off", 0.7f, 2}, {"near the edge", 0.95f, 1}};
    for (const Case& c : cases) {
        Tracer t(ParsePath("M 0 50 L 100 50", 100.f), kTolerance);
        std::vector<Vector2> zigzag;
        for (int x = 0; x <= 100; x += 4)
            zigzag.push_back({float(x), 50.f + ((x / 4) % 2 ? 1 : -1) * c.wobble * kTolerance});
        zigzag.front().y = zigzag.back().y = 50.f;
        Drag(t, zigzag, 0.5f);
        ASSERT_TRUE(t.done()) << c.what;
        EXPECT_EQ(t.Stars(), c.expected) << c.what << " closeness " << t.Closeness();
    }
}

TEST(TraceArt, TheBandAndItsOutlineLieAlongTheStrokes) {
    TraceLook look;
    look.band = 10.f;
    look.outline = 2.f;
    const TraceSheet sheet = MakeSheet(ParsePath("M 10 50 L 90 50", 100.f), 100, 100, look);
    auto band = [&](int x, int y) { return (*sheet.band)[std::size_t(y) * 100 + std::size_t(x)] != 0; };
    auto rim = [&](int x, int y) { return AlphaOf(sheet.outline->row(y)[x]) >= 128; };
    EXPECT_TRUE(band(50, 50));
    EXPECT_TRUE(band(50, 46));
    EXPECT_FALSE(band(50, 40));
    EXPECT_FALSE(rim(50, 50));
    EXPECT_TRUE(rim(50, 43)) << "the rim lies just outside the band";
    EXPECT_FALSE(rim(50, 35));
    EXPECT_EQ(sheet.paper->row(10)[50], look.paper);
    const auto thumb = Thumbnail(ParsePath("M 10 50 L 90 50", 40.f), 40, 40, look, Argb(255, 0, 0));
    EXPECT_EQ(thumb->row(20)[20], Argb(255, 0, 0)) << "a traced picture's thumbnail shows its colour";
}

}  // namespace
}  // namespace kp::trace
