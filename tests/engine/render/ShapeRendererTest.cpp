/*
 * Draws one turned shape as a box and then as a circle, and checks that both give the same colour,
 * pixel rectangle and rotation.
 */
#include "engine/render/ShapeRenderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestWorld.h"

namespace kp {
namespace {

using test::RenderTest;

TEST_F(RenderTest, ShapesDrawAsBoxOrCircleWithTheirColourAndSize) {
    struct Case {
        ShapeRenderer::Shape shape;
        DrawKind kind;
    };
    ShapeRenderer* shape = Make<ShapeRenderer>("shape", {-1, 0.5f, 0});
    shape->size = {2, 1};
    shape->color = {0.2f, 0.4f, 0.6f, 1};
    shape->transform()->SetLocalEulerAngles({0, 0, 30});
    for (Case c :
         {Case{ShapeRenderer::Shape::Box, DrawKind::Box}, Case{ShapeRenderer::Shape::Circle, DrawKind::Circle}}) {
        shape->shape = c.shape;
        const DrawItem& item = Draw().at(0);
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_EQ(item.color, shape->color);
        // The centre (-1, 0.5) shows at (540, 410); taking off half of 200 x 100 gives (440, 360).
        // The rectangle is stored unturned, with the angle beside it.
        EXPECT_NEAR(item.rect.x, 440, 1e-3f);
        EXPECT_NEAR(item.rect.y, 360, 1e-3f);
        EXPECT_NEAR(item.rect.width, 200, 1e-3f);
        EXPECT_NEAR(item.rect.height, 100, 1e-3f);
        EXPECT_NEAR(item.rotation, 30, 1e-3f);
    }
    // A 2 x 1 rectangle turned 30 degrees reaches about 1.12 sideways and 0.93 up, so x = -1.9 is
    // inside and y = 1.9 is above the top at 1.43.
    EXPECT_TRUE(shape->bounds().Contains({-1.9f, 0.5f, 0}));
    EXPECT_FALSE(shape->bounds().Contains({-1, 1.9f, 0}));
}

}  // namespace
}  // namespace kp
