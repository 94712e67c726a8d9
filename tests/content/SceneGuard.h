// Fixture: every scene of the app's list, built in a run of the real app with the baked atlas
// index and sound bank. Each scene is built once and every check of kSceneChecks
// (SceneGuardTest.cpp) runs over it: a new check over built scenes is one function and one row
// there. A check reads the objects the scene built and the debug lines logged meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"

namespace kp {
class AppHost;
class World;
}  // namespace kp

namespace kp::test {

// The scene names of content::Minigames(), in build order.
std::vector<std::string> RegisteredScenes();

// One built scene, as a check sees it.
struct BuiltScene {
    const std::string& name;
    World& world;
    AppHost& host;
    // What the scene built: the objects its load added; for the launch scene and the menu,
    // which the launch builds itself, every object.
    const std::vector<GameObject*>& objects;
    // The debug log lines from the launch to the end of the settling frames.
    const std::vector<std::string>& log;
};

class EveryScene : public ::testing::TestWithParam<std::string> {
protected:
    // Launches the app, opens the menu, loads the scene by name and lets it settle for a few
    // frames.
    void SetUp() override;
    void TearDown() override;

    World& world();
    AppHost& host();
    BuiltScene Built() { return {GetParam(), world(), host(), built_, log_}; }

private:
    std::ostringstream trace_;
    std::unique_ptr<ScriptRunner> runner_;
    std::vector<GameObject*> built_;
    std::vector<std::string> log_;
};

}  // namespace kp::test
