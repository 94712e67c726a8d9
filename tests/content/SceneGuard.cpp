/*
 * Runs the app for one scene name and gathers what the checks read. SetUp brings up the menu,
 * snapshots the world, loads the scene, keeps the objects missing from the snapshot, then pulls
 * the log texts out of the trace.
 */
#include "tests/content/SceneGuard.h"

#include <nlohmann/json.hpp>

#include <set>

#include "app/AppHost.h"
#include "content/Minigames.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace kp::test {

std::vector<std::string> RegisteredScenes() {
    std::vector<std::string> names;
    for (const content::SceneEntry& e : content::Minigames()) names.push_back(e.scene);
    return names;
}

void EveryScene::SetUp() {
    runner_ = std::make_unique<ScriptRunner>(RunnerOptions{}, trace_);
    // A later run (no first-run tour into the phone); the menu opens without the launch's wait.
    for (const char* line : {"set-int Tutorial 1", "launch", "frames 2"}) ASSERT_TRUE(runner_->RunLine(line)) << line;
    world().scenes().LoadScene(1);
    runner_->Frames(2);
    const std::string& scene = GetParam();
    ASSERT_GE(world().scenes().IndexOf(scene), 0) << scene;

    std::set<const GameObject*> before;
    world().Walk([&](GameObject& g) { before.insert(&g); });
    // Scenes 0 and 1 are already in the snapshot, so a difference would come out empty; they are
    // not loaded again and all objects count.
    const bool launchBuilt = scene == world().scenes().NameAt(0) || scene == world().scenes().NameAt(1);
    if (!launchBuilt) {
        world().scenes().LoadScene(scene);
        runner_->Frames(10);
    }
    world().Walk([&](GameObject& g) {
        if (launchBuilt || !before.count(&g)) built_.push_back(&g);
    });

    std::istringstream lines(trace_.str());
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that isn't JSON gives a discarded value, which is_object()
        // turns away.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("kind", "") == "log") log_.push_back(j.value("text", ""));
    }
}

void EveryScene::TearDown() { runner_.reset(); }

World& EveryScene::world() { return *runner_->world(); }
AppHost& EveryScene::host() { return *runner_->host(); }

}  // namespace kp::test
