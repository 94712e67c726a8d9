// The game-screen manager with a loading screen (the tracing screen has none; other screens may):
// the back key pauses and then hands the menu scene to the loading screen; under the loading
// screen, the win panel or a lose panel it does nothing; without a loading screen Home changes
// scene at once; the second-chance panel comes first, once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "minigames/album/GameManagerDemo.h"
#include "shell/LoadingScenesControll.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class GameManagerDemoTest : public test::WorldTest {
protected:
    GameManagerDemoTest() {
        GameObject* screen = GameObject::Create("screen");
        manager = screen->AddComponent<GameManagerDemo>();
        manager->nameMenu = "Album";
        for (Ref<GameObject>* panel :
             {&manager->WinPanel, &manager->PausePanel, &manager->LosePanel, &manager->HsPanel}) {
            GameObject* g = GameObject::Create("panel");
            g->SetActive(false);
            *panel = g;
        }
        GameObject* loading = GameObject::Create("loading");
        loading->SetActive(false);
        manager->_loading = Ref<LoadingScenesControll>(loading->AddComponent<LoadingScenesControll>());
        Frames(1);
    }
    void Press(KeyCode key) {
        InputModule& input = world->Get<InputModule>();
        input.Key(key, true);
        Frames(1);
        input.Key(key, false);
        Frames(1);
    }
    bool Up(const Ref<GameObject>& g) { return g->activeSelf(); }
    GameObject* loading() { return manager->_loading->gameObject(); }
    GameManagerDemo* manager = nullptr;
};

TEST_F(GameManagerDemoTest, BackPausesThenHandsTheMenuToTheLoadingScreen) {
    Press(KeyCode::Escape);
    EXPECT_TRUE(Up(manager->PausePanel));
    EXPECT_EQ(Time::timeScale(), 0.f);
    Press(KeyCode::Escape);
    EXPECT_TRUE(loading()->activeSelf());
    EXPECT_EQ(manager->_loading->NextScenes, "Album");
    manager->PausePanel->SetActive(false);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Up(manager->PausePanel)) << "the loading screen is up: back does nothing";
}

TEST_F(GameManagerDemoTest, BackDoesNothingUnderTheWinOrALosePanel) {
    for (Ref<GameObject>* panel : {&manager->WinPanel, &manager->LosePanel, &manager->HsPanel}) {
        (*panel)->SetActive(true);
        Press(KeyCode::Escape);
        EXPECT_FALSE(Up(manager->PausePanel));
        (*panel)->SetActive(false);
    }
    manager->Resume();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GameManagerDemoTest, TheSecondChanceComesFirstAndOnce) {
    Press(KeyCode::L);
    EXPECT_TRUE(Up(manager->HsPanel));
    EXPECT_FALSE(Up(manager->LosePanel));
    EXPECT_EQ(manager->countHS, 1);
    Press(KeyCode::L);
    EXPECT_TRUE(Up(manager->LosePanel));
    EXPECT_FALSE(Up(manager->HsPanel));
    Press(KeyCode::W);
    EXPECT_TRUE(Up(manager->WinPanel));
    EXPECT_EQ(Time::timeScale(), 0.f);
}

}  // namespace
}  // namespace kp
