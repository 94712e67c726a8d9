/*
 * Tests the exit dialog and the back-key handler that opens it. The dialog drives two state
 * machines, its own and that of the dimming area, purely through named parameters, so the tests
 * read those parameters back and never look at pictures or states. The back-key tests build on the
 * dialog fixture and send real key presses through the input module, then count scene loads and
 * the times "On" is raised.
 */
#include "shell/Dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/input/InputModule.h"
#include "shell/EscapeEvent.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

// The dialog's and the dimming area's parameters, all booleans or all triggers (content may
// make either; the dialog drives both the same way).
AnimatorControllerPtr Controller(bool triggers) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 1.f, true);
    for (const char* name : {"On", "Off", "Running"}) {
        if (triggers)
            c->AddTrigger(name);
        else
            c->AddBool(name);
    }
    return c;
}

class DialogTest : public test::WorldTest {
protected:
    // The observer is static, and in EscapeEventTest it captures the fixture. It is cleared here
    // so that animators changed during later teardown can't call into a fixture that is half
    // destroyed.
    ~DialogTest() override { Animator::SetObserver(nullptr); }
    // Neither animator is assigned to the dialog. It has to find its own on the same object and
    // the area's by itself, which is done by the end of this frame.
    void Build(bool triggers) {
        GameObject* area = world->CreateObject("WhiteArea");
        whiteArea = area->AddComponent<Animator>();
        whiteArea->controller = Controller(triggers);
        GameObject* exit = world->CreateObject(EscapeEvent::kExitDialogName);
        own = exit->AddComponent<Animator>();
        own->controller = Controller(triggers);
        dialog = exit->AddComponent<Dialog>();
        Frames(1);
    }
    Animator* whiteArea = nullptr;
    Animator* own = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(DialogTest, ShowAndHideDriveBothStateMachinesWhateverKindTheirParametersAre) {
    for (bool triggers : {false, true}) {
        SCOPED_TRACE(triggers ? "triggers" : "booleans");
        Build(triggers);
        EXPECT_EQ(dialog->animator.get(), own);
        EXPECT_EQ(dialog->whiteAreaAnimator.get(), whiteArea);

        dialog->Show();
        EXPECT_TRUE(dialog->visible);
        EXPECT_TRUE(Dialog::ReadFlag(whiteArea, "Running"));
        EXPECT_TRUE(Dialog::ReadFlag(own, "On"));
        EXPECT_FALSE(Dialog::ReadFlag(own, "Off"));

        dialog->Hide();
        EXPECT_FALSE(dialog->visible);
        EXPECT_FALSE(Dialog::ReadFlag(whiteArea, "Running"));
        EXPECT_FALSE(Dialog::ReadFlag(own, "On"));
        EXPECT_TRUE(Dialog::ReadFlag(own, "Off"));

        // Both objects are removed before the next round; otherwise the second Build would leave
        // two areas with the same name and the dialog could pick up the old one.
        Object::Destroy(whiteArea->gameObject());
        Object::Destroy(dialog->gameObject());
        Frames(1);
    }
}

TEST_F(DialogTest, AMissingWhiteAreaIsLoggedAndTheDialogStillShows) {
    GameObject* g = world->CreateObject("Dialog");
    own = g->AddComponent<Animator>();
    // Only the dialog's own animator exists here. Show must get past the missing area and still
    // raise "On".
    own->controller = Controller(false);
    dialog = g->AddComponent<Dialog>();
    Frames(1);
    dialog->Show();
    EXPECT_TRUE(Dialog::ReadFlag(own, "On"));
    EXPECT_TRUE(log.Contains("no WhiteArea animator"));
}

class EscapeEventTest : public DialogTest {
protected:
    EscapeEventTest() {
        world->scenes().Add("Menu", [](World& w) { w.CreateObject("Menu"); });
        world->hooks().sceneLoaded = [this](const std::string& name, int) { loads.push_back(name); };
        escape = world->CreateObject("back")->AddComponent<EscapeEvent>();
        // Counts the raising of "On" only. Hide lowers it with another value, and the dimming area
        // is driven through "Running", so neither adds to `shows`.
        Animator::SetObserver([this](const AnimatorEvent& e) {
            if (e.name == "On" && e.value == 1) ++shows;
        });
    }
    void PressBack() {
        // The key is held for one frame and released for one, so each call counts as a new press
        // and not as the same key still held.
        world->Get<InputModule>().Key(KeyCode::Escape, true);
        Frames(1);
        world->Get<InputModule>().Key(KeyCode::Escape, false);
        Frames(1);
    }
    EscapeEvent* escape;
    std::vector<std::string> loads;
    int shows = 0;
};

TEST_F(EscapeEventTest, OnAnOrdinaryScreenTheBackKeyLoadsItsSceneAndAnEmptyNameNothing) {
    PressBack();
    Frames(2);
    EXPECT_TRUE(loads.empty());
    escape->sceneName = "Menu";
    PressBack();
    Frames(2);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

TEST_F(EscapeEventTest, OnTheLeavingScreenTheBackKeyShowsTheExitDialogOnlyWhileItIsNotOn) {
    // With this flag set, the scene name must be ignored: "Menu" is filled in on purpose, and
    // `loads` has to stay empty to the end.
    escape->leaveTheApplication = true;
    escape->sceneName = "Menu";
    PressBack();  // no dialog in the scene: nothing happens
    EXPECT_TRUE(loads.empty());

    // Boolean parameters are used because "On" then keeps its value. The second press finds it
    // true and leaves `shows` at 1; after Hide has lowered it, the next click raises it again and
    // `shows` becomes 2.
    Build(false);
    PressBack();
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(shows, 1);
    PressBack();  // "On" reads true: left alone
    EXPECT_EQ(shows, 1);
    dialog->Hide();
    escape->OnEscapeClick();
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(loads.empty());
}

}  // namespace
}  // namespace kp
