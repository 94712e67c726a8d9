// SDL mouse and finger events become touches on the game's 1280x720 y-up screen, whatever
// the window's size and bars.
#include <gtest/gtest.h>

#include "app/DesktopInput.h"
#include "tests/app/SdlTestEvents.h"

namespace kp {
namespace {

using test::Finger;
using test::Mouse;

// Each row is worked back by hand. At half size, x 75 doubles to 150 and y 310 to 620, which flips
// to 720 - 620 = 100. With 1280x1000 the scale is 1 and each bar is (1000 - 720) / 2 = 140 high,
// so 760 - 140 = 620 gives 100 again.
TEST(DesktopInputTest, ClickMapsToTheScreenPixelAtEveryWindowSize) {
    // A rectangle drawn at screen (100..200, 50..150) shows at these window pixels; a click on
    // its middle must come back as its middle (150, 100) whatever the window.
    struct Case {
        const char* what;
        int windowW, windowH;
        int clickX, clickY;
    } cases[] = {
        {"native size", 1280, 720, 150, 620},
        {"half size", 640, 360, 75, 310},
        {"bars above and below", 1280, 1000, 150, 760},  // screen 1280x720 starts at y 140
        {"bars left and right", 2000, 720, 510, 620},    // screen starts at x 360
    };
    for (const Case& c : cases) {
        // A new input per row, so the press left held by one row cannot affect the next.
        DesktopInput input;
        input.SetWindowSize(c.windowW, c.windowH);
        auto down = input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, c.clickX, c.clickY));
        ASSERT_TRUE(down) << c.what;
        EXPECT_EQ(down->kind, DesktopEvent::Kind::TouchDown) << c.what;
        EXPECT_EQ(down->finger, DesktopInput::kMouseFinger) << c.what;
        EXPECT_NEAR(down->position.x, 150, 0.5) << c.what;
        EXPECT_NEAR(down->position.y, 100, 0.5) << c.what;
    }
}

TEST(DesktopInputTest, PressesOnTheBarsAndForeignEventsAreIgnored) {
    DesktopInput input;
    // The screen covers window y 140 to 860, so y 50 is on a bar, while y 500 is on the screen and
    // must be refused for another reason than its place.
    input.SetWindowSize(1280, 1000);
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 640, 50))) << "top bar";
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 640, 500))) << "hover without a press";
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 640, 500, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 640, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)))
        << "the mouse SDL makes from a finger would double the touch";
    // Also shows that none of the refused presses above was remembered as held.
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONUP, 640, 500))) << "a release without a press";
}

TEST(DesktopInputTest, DragAndReleaseFollowThePress) {
    // No window size is set, so the y checked below relies on the default mapping one to one: 720
    // - 700 = 20.
    DesktopInput input;
    ASSERT_TRUE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 710)));
    auto move = input.Translate(Mouse(SDL_MOUSEMOTION, 20, 700));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, DesktopEvent::Kind::TouchMove);
    EXPECT_NEAR(move->position.y, 20, 0.01);
    // A release off the screen still ends the touch.
    auto up = input.Translate(Mouse(SDL_MOUSEBUTTONUP, -5, 800));
    // The point (-5, 800) lies outside the screen, where a press would be refused; dropping the
    // release too would leave the touch held for good.
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, DesktopEvent::Kind::TouchUp);
}

TEST(DesktopInputTest, FingersGetSmallIdsAndTheLetterbox) {
    DesktopInput input;
    input.SetWindowSize(2000, 720);  // screen spans window x 360..1640
    // SDL gives finger positions as fractions of the window: 0.5 * 2000 - 360 = 640.
    auto a = input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    // 0.18 * 2000 = 360 is the screen's left edge; the 0.0001 nudges keep the point just inside
    // despite float rounding.
    auto b = input.Translate(Finger(SDL_FINGERDOWN, 42, 0.18f + 0.0001f, 1.0f - 0.0001f));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->finger, 1);
    EXPECT_EQ(b->finger, 2);
    EXPECT_NEAR(a->position.x, 640, 0.5);
    EXPECT_NEAR(a->position.y, 360, 0.5);
    EXPECT_NEAR(b->position.x, 0, 0.5);
    EXPECT_NEAR(b->position.y, 0, 0.5);
    EXPECT_FALSE(input.Translate(Finger(SDL_FINGERDOWN, 7, 0.05f, 0.5f))) << "on the left bar";
    auto up = input.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->finger, 1);
    // Finger 42 still holds id 2, so the newcomer takes the lowest free id rather than the next in
    // a running count.
    auto again = input.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->finger, 1) << "a lifted finger's id is free again";
    EXPECT_FALSE(input.Translate(Finger(SDL_FINGERMOTION, 5555, 0.5f, 0.5f))) << "unknown finger";
}

TEST(DesktopInputTest, KeysBecomeEngineKeysWithoutRepeats) {
    DesktopInput input;
    // Zeroed so that repeat starts at 0; the one event is then altered step by step.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    auto esc = input.Translate(e);
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->kind, DesktopEvent::Kind::KeyDown);
    EXPECT_EQ(esc->key, KeyCode::Escape);
    // SDL sets repeat on the key-downs it generates while a key stays held.
    e.key.repeat = 1;
    EXPECT_FALSE(input.Translate(e));
    e.key.repeat = 0;
    e.key.keysym.sym = SDLK_a;
    EXPECT_EQ(input.Translate(e)->key, KeyCode::A);
    // A key with no engine counterpart gives no event at all.
    e.key.keysym.sym = SDLK_F13;
    EXPECT_FALSE(input.Translate(e));
}

}  // namespace
}  // namespace kp
