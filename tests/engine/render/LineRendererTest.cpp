/*
 * Sets points, widths and colours on a line component, redraws through the shared fixture, and
 * compares the emitted draw items in screen pixels. Point edits go through bounds-checked setters
 * or through the named operation table, while widths, colours and the space flag are plain fields
 * read at the next draw. A uniform line comes out as one item holding its points, and a tapered
 * one as an item per segment.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/RenderTestWorld.h"

namespace kp {
namespace {

using test::RenderTest;

// The size assertion returns from this helper alone, which keeps the loop from indexing past the
// shorter list; the calling test carries on.
void ExpectPoints(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "point " << i;
    }
}

TEST_F(RenderTest, LinePointsLandInScreenPixelsInWorldAndLocalSpace) {
    // The object sits at (1, 1) so that a world-space line which wrongly added its position would
    // show up. Screen y grows upward from the centre (640, 360): world (1, -2) lands at 360 - 200
    // = 160.
    LineRenderer* line = Make<LineRenderer>("line", {1, 1, 0});
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, -2, 0});
    line->SetWidth(0.05f);
    line->startColor = line->endColor = {0, 1, 0, 1};
    line->sortingOrder = 4;

    ASSERT_EQ(Draw().size(), 1u);
    const DrawItem& item = Draw()[0];
    EXPECT_EQ(item.kind, DrawKind::Line);
    EXPECT_EQ(item.source, "line");
    EXPECT_EQ(item.order, 4);
    EXPECT_EQ(item.color, (Color{0, 1, 0, 1}));
    EXPECT_NEAR(item.width, 5.f, 1e-3f);  // 0.05 units at 100 px per unit
    ExpectPoints(item.points, {{640, 360}, {740, 360}, {740, 160}});

    // In its own space the points move, scale and turn with the object.
    line->useWorldSpace = false;
    // Local (1, -2) doubles to (2, -4), moves by (1, 1) to (3, -3) and lands at (640 + 300, 360 -
    // 300) = (940, 60).
    line->transform()->SetLocalScale({2, 2, 1});
    ExpectPoints(Draw().at(0).points, {{740, 460}, {940, 460}, {940, 60}});

    camera->orthographicSize = 7.2f;  // 50 px per unit
    line->useWorldSpace = true;
    ExpectPoints(Draw().at(0).points, {{640, 360}, {690, 360}, {690, 260}});
    EXPECT_NEAR(Draw().at(0).width, 2.5f, 1e-3f);
}

TEST_F(RenderTest, LineIndexOutOfRangeIsLoggedAndIgnored) {
    LineRenderer* line = Make<LineRenderer>("line");
    line->SetPositions({{0, 0, 0}, {1, 1, 0}});
    // With two points stored, 2 is the first index past the end. A bad read gives the zero vector,
    // and a bad write must leave both points as they were.
    for (int bad : {-1, 2, 1000}) {
        SCOPED_TRACE(bad);
        log.Clear();
        line->SetPosition(bad, {9, 9, 9});
        EXPECT_TRUE(log.Contains("LineRenderer.SetPosition index " + std::to_string(bad) + " out of bounds"));
        EXPECT_EQ(line->GetPosition(bad), Vector3{});
    }
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 1, 0}}));
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(log.Contains("negative"));
}

// Through the operation table, as a script's "call LineRenderer SetPositionCount 2147483647" does.
TEST_F(RenderTest, ACountByNameIsCappedBeforeItAllocates) {
    LineRenderer* line = Make<LineRenderer>("line");
    const Operation* op = LineRenderer::StaticClass().Find("SetPositionCount");
    ASSERT_NE(op, nullptr);
    // The second value is the smallest count that has to be cut. The operation still returns true,
    // since capping is logged and does not count as a failed call.
    for (int count : {2147483647, LineRenderer::kMaxPositions + 1}) {
        log.Clear();
        ASSERT_TRUE(op->invoke(*line, {Arg(count)}));
        EXPECT_EQ(line->positionCount(), LineRenderer::kMaxPositions);
        EXPECT_TRUE(log.Contains("is over " + std::to_string(LineRenderer::kMaxPositions)));
    }
    ASSERT_TRUE(op->invoke(*line, {Arg(3)}));
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(RenderTest, CollapsedOrShortLinesDrawNothing) {
    LineRenderer* line = Make<LineRenderer>("line");
    line->SetPositionCount(1);
    EXPECT_TRUE(Draw().empty());
    // Two equal points have no length; moving one of them is enough to make the line appear.
    line->SetPositions({{2, 3, 0}, {2, 3, 0}});
    EXPECT_TRUE(Draw().empty());
    line->SetPosition(1, {2, 4, 0});
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(RenderTest, TaperedLineDrawsOneGradedPiecePerSegment) {
    LineRenderer* line = Make<LineRenderer>("trail");
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    line->startWidth = 0.3f;
    line->endWidth = 0.f;
    line->startColor = {1, 1, 1, 1};
    line->endColor = {1, 1, 1, 0};
    const auto& items = Draw();
    ASSERT_EQ(items.size(), 3u);
    // Each piece takes the width at its middle, 1/6, 1/2 and 5/6 of the way along: 0.3 * 5/6 =
    // 0.25 units, or 25 px, then 15 and 5.
    const float widths[] = {25.f, 15.f, 5.f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(items[i].width, widths[i], 1e-3f);
        ExpectPoints(items[i].points, {{640 + 100.f * float(i), 360}, {740 + 100.f * float(i), 360}});
    }
    EXPECT_GT(items[0].color.a, items[2].color.a);
}

}  // namespace
}  // namespace kp
