/*
 * Checks two kinds of builder functions: templates, which build a new object tree for each
 * Instantiate, and scenes, which are registered under a name and index and built when loaded. A
 * scene load asked for outside a frame happens at once, while one asked for during a frame is put
 * off, so the tests use Invoke to make a request from inside. Lookups by name, path, tag and type
 * are checked on a loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

class Marker : public Behaviour {
public:
    int value = 0;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};

class TemplateSceneTest : public WorldTest {};

TEST_F(TemplateSceneTest, SpawnBuildsAFreshTreeAtAPlacementUnderAParent) {
    int builds = 0;
    // The builder runs once for each instance, not when the template is made, so two Instantiate
    // calls give two builds.
    TemplateRef t = MakeTemplate("Spark", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Marker>()->value = 3;
        world->CreateObject("tail", root.transform());
    });
    // Never instantiated, so it needs no builder; only its ID is compared.
    TemplateRef other = MakeTemplate("Other", nullptr);
    EXPECT_NE(t->GetInstanceID(), other->GetInstanceID());

    Transform* parent = world->CreateObject("parent")->transform();
    parent->SetPosition({1, 1, 0});
    // The placement is in world space even with a parent: from a parent at y = 1, world y = 5
    // gives local y = 4.
    GameObject* a = Instantiate(t, {4, 5, 0}, Quaternion::Euler(0, 0, 90), parent);
    GameObject* b = Instantiate(t, {0, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(builds, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Spark(Clone)");
    EXPECT_EQ(a->transform()->parent(), parent);
    EXPECT_NEAR(a->transform()->position().x, 4, 1e-5);
    EXPECT_NEAR(a->transform()->localPosition().y, 4, 1e-5);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(a->GetComponent<Marker>()->awakeValue, 3);  // awake after the builder
    EXPECT_NE(a->transform()->Find("tail"), nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
}

// Scene indices follow the order of the Add calls: Launch 0, Menu 1, Gameplay 2. The Launch
// builder puts a Probe on its root, so the journal shows when that scene is torn down. The last
// list holds extra names under which Gameplay can be loaded.
class SceneFixture : public JournalWorldTest {
protected:
    SceneFixture() {
        auto& s = world->scenes();
        s.Add("Launch", [this](World& w) { w.CreateObject("launch-root")->AddComponent<Probe>(j, "launch"); });
        s.Add("Menu", [](World& w) { w.CreateObject("menu-root"); });
        s.Add("Gameplay", [](World& w) { w.CreateObject("stable-root"); }, {"GamePlay"});
    }
};

TEST_F(SceneFixture, LoadReplacesTheSceneButKeepsSurvivors) {
    std::vector<std::string> loaded;
    world->hooks().sceneLoaded = [&](const std::string& n, int i) { loaded.push_back(n + "@" + std::to_string(i)); };
    world->scenes().LoadScene(0);  // outside a frame: at once
    EXPECT_EQ(world->scenes().activeSceneName(), "Launch");
    GameObject* keeper = world->CreateObject("keeper");
    world->CreateObject("keeper-child", keeper->transform());
    // Only the parent is marked; its child survives with it, as the path lookup below shows.
    world->DontDestroyOnLoad(keeper);
    Frames(1);

    // The zero-delay call makes the request from inside a frame. Loading on the spot would destroy
    // the trigger while its own call is still running, so the load waits for the end of the frame.
    world->CreateObject("trigger")->AddComponent<Behaviour>()->Invoke("go", 0.f,
                                                                      [&] { world->scenes().LoadScene("Menu"); });
    Frames(1);  // loads at the end of this frame
    EXPECT_EQ(world->scenes().activeSceneName(), "Menu");
    EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world->Find("launch-root"), nullptr);
    EXPECT_EQ(world->Find("trigger"), nullptr);
    EXPECT_NE(world->Find("keeper/keeper-child"), nullptr);
    EXPECT_NE(world->Find("menu-root"), nullptr);
    EXPECT_EQ(j.Count("launch.OnDestroy"), 1);
    // One entry for each load, with the name and index of the scene.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Launch@0", "Menu@1"}));
}

TEST_F(SceneFixture, AsyncLoadCompletesOnALaterFrame) {
    world->scenes().LoadScene(0);
    std::shared_ptr<AsyncOperation> op;
    world->CreateObject("t")->AddComponent<Behaviour>()->Invoke(
        "go", 0.f, [&] { op = world->scenes().LoadSceneAsync("GamePlay"); });
    Frames(1);
    // Must stop the test on failure, as the next lines dereference op.
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world->scenes().activeSceneName(), "Launch");
    // The request came in the frame before; only this one completes the load and sets isDone.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world->scenes().activeSceneName(), "Gameplay");  // the alias loads the named scene
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndNothingChanges) {
    world->scenes().LoadScene(0);
    world->scenes().LoadScene("Nowhere");
    // Only the indices 0 to 2 are registered.
    world->scenes().LoadScene(7);
    EXPECT_EQ(world->scenes().activeSceneName(), "Launch");
    EXPECT_TRUE(log.Contains("Nowhere"));
    // An unknown name still returns an operation, already done, so a caller that waits for isDone
    // does not wait forever.
    EXPECT_TRUE(world->scenes().LoadSceneAsync("Nowhere")->isDone);
}

TEST_F(SceneFixture, FindByNamePathTagAndType) {
    world->scenes().LoadScene(0);
    GameObject* a = world->CreateObject("a");
    GameObject* b = world->CreateObject("b", a->transform());
    b->tag = "Player";
    b->AddComponent<Marker>();
    GameObject* hidden = world->CreateObject("hidden", a->transform());
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // A bare name also matches a nested object; a path is followed from a root object, with or
    // without the leading slash.
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(GameObject::Find("a/b"), b);
    EXPECT_EQ(GameObject::Find("/a/b"), b);
    // Inactive objects are skipped unless the extra argument is true.
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(world->Find("a/hidden", true), hidden);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(world->FindObjectOfType<Marker>(), b->GetComponent<Marker>());
    // Counts the marker on b and the one on the inactive object.
    EXPECT_EQ(world->FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world->FindObjectOfType<Probe>(), world->Find("launch-root")->GetComponent<Probe>());
    EXPECT_EQ(b->Path(), "a/b");
}

}  // namespace
}  // namespace kp::test
