// Escape is the back button of whatever screen is up: from every registered scene it leads
// back to the menu, where it opens the exit confirmation; there it closes the dialog again,
// and the dialog's yes ends the run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AppHost.h"
#include "app/ScriptRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/Dialog.h"
#include "shell/EscapeEvent.h"
#include "shell/MenuDemoControl.h"
#include "tests/content/SceneGuard.h"

namespace kp::test {
namespace {

class BackKeyWalk : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* line :
             {"set-int Tutorial 1", "set-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}",
              "ads interstitial unready", "launch", "frames 2"})
            ASSERT_TRUE(runner.RunLine(line)) << line;
        w().scenes().LoadScene(1);
        runner.Frames(5);
    }
    World& w() { return *runner.world(); }
    GameObject* menuRoot() { return MenuDemoControl::Instance.get()->menu.get(); }
    Dialog* exitDialog() { return EscapeEvent::ExitDialog(w()); }
    void Escape() { ASSERT_TRUE(runner.RunLine("key escape press")); }

    std::ostringstream trace;
    ScriptRunner runner{RunnerOptions{}, trace};
};

TEST_F(BackKeyWalk, FromEveryRegisteredSceneEscapeLeadsToTheMenuThenToTheExitDialog) {
    ASSERT_TRUE(menuRoot() && exitDialog());
    for (const std::string& scene : RegisteredScenes()) {
        if (scene == w().scenes().NameAt(0) || scene == w().scenes().NameAt(1)) continue;
        SCOPED_TRACE(scene);
        // As a menu button opens it: the menu hidden, the scene loaded (or its root shown again).
        MenuDemoControl::ID_game = 1;
        menuRoot()->SetActive(false);
        ASSERT_TRUE(runner.RunLine("open " + scene));
        runner.Frames(10);
        ASSERT_FALSE(menuRoot()->activeInHierarchy());
        // A screen inside a minigame may take a press or two on its way out.
        for (int press = 0; press < 4 && !menuRoot()->activeInHierarchy(); ++press) Escape();
        ASSERT_TRUE(menuRoot()->activeInHierarchy()) << "Escape does not lead back to the menu";
        EXPECT_FALSE(exitDialog()->visible);

        Escape();
        EXPECT_TRUE(exitDialog()->visible) << "Escape on the menu asks whether to leave";
        Escape();
        EXPECT_FALSE(exitDialog()->visible) << "Escape on the dialog is its no";
        EXPECT_FALSE(w().quitRequested());
    }
}

TEST_F(BackKeyWalk, TheDialogsYesEndsTheRunAndTheWindowCloseAsksFirst) {
    ASSERT_TRUE(runner.RunLine("close"));
    ASSERT_TRUE(exitDialog()->visible) << "the window's close button asks first";
    EXPECT_FALSE(w().quitRequested());
    ASSERT_TRUE(runner.RunLine("tap MenuDemoControl/ExitConfirmDialog/panel/box/Btn_no"));
    EXPECT_FALSE(exitDialog()->visible);
    Escape();
    ASSERT_TRUE(runner.RunLine("tap MenuDemoControl/ExitConfirmDialog/panel/box/Btn_yes"));
    EXPECT_FALSE(runner.host()->running()) << "yes ends the app";
    EXPECT_NE(trace.str().find("\"kind\":\"quit\""), std::string::npos);
}

}  // namespace
}  // namespace kp::test

namespace kp::test {
namespace {

// A kiosk: the dialog's yes and a second close ask the parental gate; only a grown-up ends it.
TEST_F(BackKeyWalk, InAKioskLeavingAsksTheParentalGateFirst) {
    EscapeEvent::askGateToLeave = true;
    ASSERT_TRUE(runner.RunLine("close"));
    ASSERT_TRUE(runner.RunLine("tap MenuDemoControl/ExitConfirmDialog/panel/box/Btn_yes"));
    EXPECT_TRUE(runner.host()->running()) << "yes alone does not end a kiosk";
    ASSERT_TRUE(runner.RunLine("gate wrong"));
    ASSERT_TRUE(runner.RunLine("close"));
    EXPECT_TRUE(runner.host()->running()) << "nor does the window's close";
    ASSERT_TRUE(runner.RunLine("gate pass"));
    EscapeEvent::askGateToLeave = false;
    EXPECT_FALSE(runner.host()->running()) << "a grown-up past the gate ends it";
}

}  // namespace
}  // namespace kp::test
