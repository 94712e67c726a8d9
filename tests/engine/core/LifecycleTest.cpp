/*
 * Checks when a behaviour's callbacks run, from being added to an object until the object's
 * destruction. Probe writes "id.Callback" entries into the journal, and the tests compare the
 * whole list where order matters or count entries where only the number does. Activation, the
 * build scope and deferred destruction each shift these moments, so many tests look at the journal
 * both before and after a frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public JournalWorldTest {};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* g = world->CreateObject("a");
    g->AddComponent<Probe>(j, "a");
    EXPECT_EQ(j.calls, (Calls{"a.Awake", "a.OnEnable"}));
    // Start waits for the first frame and comes before even FixedUpdate; later frames do not
    // repeat it.
    Frames(1);
    EXPECT_EQ(j.calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.Update"), 2);
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForFirstActivation) {
    GameObject* parent = world->CreateObject("p");
    parent->SetActive(false);
    GameObject* child = world->CreateObject("c", parent->transform());
    // Nothing runs on adding, since the parent is inactive. The child's own flag stays true: it is
    // inactive only through the hierarchy.
    child->AddComponent<Probe>(j, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frames(2);
    EXPECT_TRUE(j.calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(j.calls, (Calls{"c.Awake", "c.OnEnable"}));
    // Awake happens once in a lifetime, while OnEnable and OnDisable repeat as the parent is
    // switched off and on.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(j.Count("c.Awake"), 1);
    EXPECT_EQ(j.Count("c.OnEnable"), 2);
    EXPECT_EQ(j.Count("c.OnDisable"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeverStartsUntilEnabled) {
    GameObject* g = world->CreateObject("a");
    {
        // Without the scope AddComponent would run Awake and OnEnable at once. Here both wait for
        // the closing brace, by which time the component is disabled, so only Awake runs.
        World::BuildScope scope(*world);
        g->AddComponent<Probe>(j, "a")->SetEnabled(false);
    }
    Frames(2);
    EXPECT_EQ(j.calls, (Calls{"a.Awake"}));
    g->GetComponent<Probe>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j.calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// A teardown callback that switches a sibling back on must not leave it listed as live once
// its object is freed (the next frame would call into freed memory).
class ReenablesSibling : public Behaviour {
public:
    Behaviour* sibling = nullptr;
    void OnDisable() override { sibling->SetEnabled(true); }
    void OnDestroy() override { sibling->SetEnabled(true); }
};

TEST_F(LifecycleTest, BehaviourSwitchedOnDuringItsObjectsDestructionIsNotLeftLive) {
    GameObject* g = world->CreateObject("a");
    auto* probe = g->AddComponent<Probe>(j, "a");
    g->AddComponent<ReenablesSibling>()->sibling = probe;
    // Switched off before any frame, so an Update in the journal could only come from the sibling
    // switching the probe back on.
    probe->SetEnabled(false);
    Frames(1);
    Object::Destroy(g);
    // The object goes in the first of these frames; the other two would reach the probe if it were
    // still listed as live.
    Frames(3);
    EXPECT_EQ(world->Find("a"), nullptr);
    EXPECT_EQ(j.Count("a.Update"), 0);
}

// Builders fill fields before Awake: Awake must see them.
class NeedsField : public Behaviour {
public:
    int value = 0;
    // -1 tells "Awake has not run yet" apart from "Awake saw the default 0".
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

TEST_F(LifecycleTest, BuildScopeDelaysAwakeUntilTheBuilderIsDone) {
    NeedsField* f = nullptr;
    {
        World::BuildScope scope(*world);
        f = world->CreateObject("a")->AddComponent<NeedsField>();
        // Set after AddComponent has returned, yet Awake sees it because it runs when the scope
        // closes.
        f->value = 7;
        EXPECT_EQ(f->seenInAwake, -1);
    }
    EXPECT_EQ(f->seenInAwake, 7);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndNotifiesTheWholeTree) {
    GameObject* root = world->CreateObject("r");
    root->AddComponent<Probe>(j, "r");
    world->CreateObject("c", root->transform())->AddComponent<Probe>(j, "c");
    Frames(1);
    j.calls.clear();
    // The raw pointer must not be used after the destruction; the Ref can still be asked, as it
    // turns empty.
    Ref<GameObject> ref(root);
    Object::Destroy(root);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.Count("r.OnDisable"), 1);
    EXPECT_EQ(j.Count("c.OnDisable"), 1);
    EXPECT_EQ(j.Count("r.OnDestroy"), 1);
    EXPECT_EQ(j.Count("c.OnDestroy"), 1);
    // Destroying the root took the child along, so nothing is left in the world.
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(LifecycleTest, NeverAwokenBehaviourGetsNoOnDestroy) {
    GameObject* g = world->CreateObject("a");
    // Inactive before the probe is added, so Awake never runs. OnDestroy is owed only to a
    // behaviour that has awoken, which keeps teardown code from meeting state that was never set
    // up.
    g->SetActive(false);
    g->AddComponent<Probe>(j, "a");
    Object::Destroy(g);
    Frames(1);
    EXPECT_TRUE(j.calls.empty());
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    world->CreateObject("bad")->AddComponent<Thrower>();
    world->CreateObject("good")->AddComponent<Probe>(j, "good");
    // The exception is caught inside the frame, so the other object gets its Update in both
    // frames.
    Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(j.Count("good.Update"), 2);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveBehaviours) {
    struct Pausable : Behaviour {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = world->CreateObject("a")->AddComponent<Pausable>();
    // No frame runs in this test: the callback arrives within the call itself, once for each
    // change.
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kp::test
