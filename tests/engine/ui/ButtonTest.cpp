/*
 * Drives buttons, event triggers and back keys with simulated touches and key presses, and looks
 * at the calls, selection, tints and log lines that result. Input goes in through the fixture and
 * comes out as bound operations on a small Menu behaviour, whose counters show what ran. The
 * shared button has its only graphic on a child, so a touch on that picture has to find its way up
 * to the button. Tests that change the scene build on this same canvas, menu and button.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/BackKey.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

// Target for the bound calls; its fields record what was called and with which argument.
class Menu : public Behaviour {
    KP_CLASS(Menu)
public:
    int fruitNinja = 0;
    // Starts at -1 so that a call with level 0 could be told from no call.
    int lastLevel = -1;
    void Btn_FruitNinja() { ++fruitNinja; }
    void Open_Level(int level) { lastLevel = level; }
};

// Bindings name an operation by text, so a method has to be listed here to be reached that way.
const ClassInfo& Menu::StaticClass() {
    static const ClassInfo info("Menu", {KP_OP(Menu, Btn_FruitNinja), KP_OP(Menu, Open_Level)});
    return info;
}

// Builds a canvas, a menu and a 160 by 80 button bound to Btn_FruitNinja, so a click adds one to
// fruitNinja.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        canvas = MakeCanvas("Canvas");
        menu = GameObject::Create("Menu")->AddComponent<Menu>();
        GameObject* g = MakeElement("Btn", canvas, {100, 100}, {160, 80});
        button = g->AddComponent<Button>();
        // Same size as the button and centred on it, so the touch area matches the button's own
        // rectangle.
        picture = MakeGraphic("Picture", g->GetComponent<RectTransform>(), {0, 0}, {160, 80});
        button->onClick.Add(menu->gameObject(), "Btn_FruitNinja");
    }
    // Must match the position given to MakeElement in the constructor.
    Vector2 OnButton() const { return FromCentre({100, 100}); }
    Canvas* canvas = nullptr;
    Menu* menu = nullptr;
    Button* button = nullptr;
    Image* picture = nullptr;  // the button's only graphic, on a child
};

TEST_F(ButtonTest, ClickCallsTheBoundOperationByNameAndTheListeners) {
    int heard = 0;
    button->onClick.AddListener([&] { ++heard; });
    // The argument is stored with the binding and passed on at the click, so lastLevel becomes 4.
    button->onClick.Add(menu->gameObject(), "Open_Level", {Arg{4}});
    Tap(OnButton());
    EXPECT_EQ(menu->fruitNinja, 1);
    EXPECT_EQ(menu->lastLevel, 4);
    EXPECT_EQ(heard, 1);
    // The runner presses buttons by operation too.
    EXPECT_TRUE(button->gameObject()->SendMessage("Press"));
    // The count goes from 1 to 2: the operation runs the same bindings as a tap does.
    EXPECT_EQ(menu->fruitNinja, 2);
}

// Goes through press and release pairs, then calls Press() directly under the same flags.
TEST_F(ButtonTest, OnlyAPressAndReleaseOverTheButtonClicks) {
    struct Case {
        const char* what;
        Vector2 releaseAt;
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"tap", {0, 0}, true, true, 1},
        {"released away from the button", {400, -200}, true, true, 0},
        {"moved a little inside the button", {30, 10}, true, true, 1},
        {"button not interactable", {0, 0}, false, true, 0},
        {"a canvas group above not interactable", {0, 0}, true, false, 0},
    };
    // The group sits on the canvas object, above the button, so its flag has to be looked up
    // through the parents.
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The menu is shared by the rows, so the count starts afresh for each.
        menu->fruitNinja = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        Down(0, OnButton());
        // releaseAt is an offset from the press point. 30, 10 stays within the button's half sizes
        // of 80 and 40, while 400, -200 leaves it.
        Up(0, OnButton() + c.releaseAt);
        EXPECT_EQ(menu->fruitNinja, c.clicks);
        button->Press();
        // Press() has no pointer position, so it depends on the two flags alone: the row released
        // away goes from 0 to 1, and the rows with a flag off stay at 0.
        EXPECT_EQ(menu->fruitNinja, c.clicks + (c.interactable && c.groupInteractable ? 1 : 0));
    }
}

TEST_F(ButtonTest, SelectedWhileHeld) {
    Down(0, OnButton());
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    // Holding for several frames without new input must not drop the selection.
    Frames(3);
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    Up(0, OnButton());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // A second finger on empty space does not take the selection from a held button.
    Down(0, OnButton());
    Down(1, FromCentre({-500, -300}));
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    // Lifting the finger that pressed nothing must leave the held button alone too, so the
    // selection ends only with finger 0 below.
    Up(1, FromCentre({-500, -300}));
    Up(0, OnButton());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // A button that is not interactable is not selected by a press either.
    button->interactable = false;
    Down(0, OnButton());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, PressFeedbackShowsOnTheChildPicture) {
    Down(0, OnButton());
    Frames(1);
    EXPECT_EQ(picture->tint(), button->pressedColor);
    // The feedback is kept in the tint, apart from color, so going back to normal needs no saved
    // colour.
    EXPECT_EQ(picture->color, Color::White());  // the picture's own colour stays
    Move(0, FromCentre({-400, 0}));             // pointer slides off: no longer pressed
    EXPECT_EQ(picture->tint(), button->normalColor);
    // The finger was never lifted, so coming back over the button shows it as pressed again.
    Move(0, OnButton());
    EXPECT_EQ(picture->tint(), button->pressedColor);
    Up(0, OnButton());
    EXPECT_EQ(picture->tint(), button->normalColor);

    // In this mode the feedback goes to the button's own transform, which carries the child
    // picture with it.
    button->transition = Selectable::Transition::Scale;
    Down(0, OnButton());
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, button->pressedScale);
    Up(0, OnButton());
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.f);

    button->transition = Selectable::Transition::ColorTint;
    button->interactable = false;
    // No touch happens here: the disabled tint has to appear from a frame update alone.
    Frames(1);
    EXPECT_EQ(picture->tint(), button->disabledColor);
}

// The inner button lies below the outer one's picture, so a search for child graphics would meet
// its image too. That image must keep its white tint while the outer button is pressed.
TEST_F(ButtonTest, ANestedButtonKeepsItsOwnFeedback) {
    GameObject* inner = MakeElement("Inner", picture, {60, 0}, {30, 30});
    inner->AddComponent<Button>();
    Image* innerPicture = inner->AddComponent<Image>();
    // The inner button is centred 60 to the side and is 30 wide, so it covers 45 to 75 and a press
    // at the centre misses it.
    Down(0, OnButton());
    EXPECT_EQ(picture->tint(), button->pressedColor);
    EXPECT_EQ(innerPicture->tint(), Color::White());
    Up(0, OnButton());
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
    GameObject* g = MakeElement("Btn2", canvas, {-300, 0}, {100, 100});
    Button* second = g->AddComponent<Button>();
    g->AddComponent<Image>();
    int secondClicks = 0;
    second->onClick.AddListener([&] { ++secondClicks; });
    // The ids 4 and 7 show that touch ids need not start at 0 or follow one another. Both touches
    // begin before one shared frame, so neither press may replace the other.
    input->TouchBegan(4, OnButton());
    input->TouchBegan(7, FromCentre({-300, 0}));
    Frames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(second->isPressed());
    input->TouchEnded(4, OnButton());
    input->TouchEnded(7, FromCentre({-300, 0}));
    Frames(1);
    // Both releases also share a frame, and each button gets exactly one click.
    EXPECT_EQ(menu->fruitNinja, 1);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(ButtonTest, BindingsToMissingOperationsOrGoneTargetsAreLoggedAndSkipped) {
    int heard = 0;
    button->onClick.Add(menu->gameObject(), "No_Such_Thing");
    // Checked before any tap: the unknown name is reported when the binding is added, not at the
    // click.
    EXPECT_TRUE(log.Contains("No_Such_Thing"));
    button->onClick.AddListener([&] { ++heard; });
    // The exception must be caught and logged on the way, since otherwise it would leave Tap and
    // end the test.
    button->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    // The fixture's own binding still points at this object. After the frame below, menu must not
    // be read, so the checks rely on heard and the log.
    Object::Destroy(menu->gameObject());
    Frames(1);
    Tap(OnButton());
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains("is gone"));
    EXPECT_TRUE(log.Contains("listener failed"));
}

// A held element: the press calls its down operation at once, the release its up operation
// even when the finger slid off the element first; switched off, it calls neither.
TEST_F(ButtonTest, EventTriggerCallsDownOnPressAndUpOnReleaseAnywhere) {
    GameObject* g = MakeElement("Hold", canvas, {-300, 0}, {160, 160});
    g->AddComponent<Image>();
    auto* trigger = g->AddComponent<EventTrigger>();
    trigger->onPointerDown.Add(menu->gameObject(), "Btn_FruitNinja");
    trigger->onPointerUp.Add(menu->gameObject(), "Open_Level", {Arg{7}});
    const Vector2 on = FromCentre({-300, 0});
    Down(0, on);
    EXPECT_EQ(menu->fruitNinja, 1);
    // Still -1, so the up operation has not run together with the down one.
    EXPECT_EQ(menu->lastLevel, -1);
    // The slide ends 600 to the right, far off the 160 wide element, so the release must be sent
    // to what was pressed and not to what lies under the finger.
    Move(0, FromCentre({300, -200}));
    Up(0, FromCentre({300, -200}));
    EXPECT_EQ(menu->lastLevel, 7);

    trigger->SetEnabled(false);
    menu->lastLevel = -1;
    Tap(on);
    // Down() is also called directly, which shows that the check for being enabled is not left to
    // the touch handling alone. Both counters stay as they were.
    trigger->Down();
    EXPECT_EQ(menu->fruitNinja, 1);
    EXPECT_EQ(menu->lastLevel, -1);
}

// The back key goes to the screen or panel shown last that still shows: a panel over its
// screen takes it, hiding the panel gives it back, and a key with a bound call runs that call
// instead of pressing its button.
TEST_F(ButtonTest, TheBackKeyGoesToWhatWasShownLastAndStillShows) {
    button->gameObject()->AddComponent<BackKey>();  // the screen's back arrow
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {400, 300});
    auto* close = panel->AddComponent<BackKey>();
    close->onBack.Add(menu->gameObject(), "Open_Level", {Arg{7}});
    // Press and release get a frame of their own, so one key press is over before the next begins.
    auto press = [&] {
        input->Key(KeyCode::Escape, true);
        Frames(1);
        input->Key(KeyCode::Escape, false);
        Frames(1);
    };
    press();
    EXPECT_EQ(menu->lastLevel, 7) << "the panel, shown last, takes the key";
    // The screen's arrow must not receive the same key press as well.
    EXPECT_EQ(menu->fruitNinja, 0);
    panel->SetActive(false);
    press();
    EXPECT_EQ(menu->fruitNinja, 1) << "with the panel gone the screen's arrow is pressed";
    // The panel is now the one shown last again, so its disabled key alone decides that the arrow
    // gets the press.
    panel->SetActive(true);
    close->SetEnabled(false);
    press();
    EXPECT_EQ(menu->fruitNinja, 2) << "a disabled key is passed over";
    button->gameObject()->SetActive(false);
    // Neither key can answer now: the panel's is disabled and the arrow's object is inactive.
    // PressBack then returns false to say that nothing took the key.
    EXPECT_EQ(events->backKeyOnTop(), nullptr);
    EXPECT_FALSE(events->PressBack());
}

}  // namespace
}  // namespace kp
