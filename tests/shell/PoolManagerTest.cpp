/*
 * Exercises a pool that hands out copies of a template and takes them back by deactivating them.
 * Each test takes copies through `InitObject`, frees them through `DestroyObject` or by changing
 * their parents, then checks which copy comes next and how long the template's list has grown. A
 * copy counts as free when it is inactive in the hierarchy, and the search follows list order.
 * Delayed releases run as routines on game time, so those tests advance frames to see them.
 */
#include "shell/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class PoolManagerTest : public test::WorldTest {
protected:
    PoolManagerTest() {
        pool = world->CreateObject("pool")->AddComponent<PoolManager>();
        parentA = world->CreateObject("A")->transform();
        parentB = world->CreateObject("B")->transform();
        // The offset makes world and local positions differ under B, so a placement in the wrong
        // space shows up in the checks.
        parentB->SetPosition({100, 0, 0});
    }
    // The fixed 30 degree turn about z lets a test confirm that reuse applies the rotation as well
    // as the position.
    GameObject* Take(Vector3 at, Transform* parent = nullptr) {
        return pool->InitObject(note, at, Quaternion::Euler(0, 0, 30), parent);
    }
    TemplateRef note = MakeTemplate("Note", [](GameObject&) {});
    PoolManager* pool;
    Transform* parentA;
    Transform* parentB;
};

TEST_F(PoolManagerTest, InstanceFindsTheLoadedPoolAndIsNoneWithoutOne) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    Object::Destroy(pool->gameObject());
    // Destruction takes effect as the frame runs, so the lookup is checked only afterwards.
    Frames(1);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<PoolManager>(), nullptr);  // not created on demand
}

TEST_F(PoolManagerTest, CopiesAreMadeWhileAllAreBusyAndTheFirstFreeOneIsReusedInListOrder) {
    GameObject* first = Take({1, 2, 0}, parentA);
    GameObject* second = Take({3, 4, 0});
    ASSERT_NE(first, second);
    EXPECT_EQ(first->transform()->parent(), parentA);
    EXPECT_EQ(pool->CopiesOf(note).size(), 2u);

    // Freed in the opposite order to creation: `first` still comes back first, which rules out
    // reuse by release order.
    pool->DestroyObject(second, 0);
    pool->DestroyObject(first, 0);
    EXPECT_FALSE(first->activeSelf());  // within the call

    // Reused without a parent: moved and turned, but left under A.
    EXPECT_EQ(Take({5, 6, 0}), first);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->parent(), parentA);
    EXPECT_NEAR(first->transform()->position().x, 5.f, 1e-4f);
    EXPECT_NEAR(first->transform()->eulerAngles().z, 30.f, 1e-3f);

    // Reused with a parent: re-parented with its world placement kept.
    EXPECT_EQ(Take({7, 8, 0}, parentB), second);
    EXPECT_EQ(second->transform()->parent(), parentB);
    // B sits at x = 100, so a world x of 7 means a local x of -93.
    EXPECT_NEAR(second->transform()->position().x, 7.f, 1e-4f);

    // Both copies are busy again, so this request has to grow the list to three.
    EXPECT_NE(Take({0, 0, 0}), first);
    EXPECT_EQ(pool->CopiesOf(note).size(), 3u);
}

TEST_F(PoolManagerTest, ACopyUnderAnInactiveParentCountsAsFree) {
    GameObject* copy = Take({0, 0, 0}, parentA);
    // The copy's own active flag stays on here; only its state in the hierarchy turns off. Moving
    // it under B makes it active again.
    parentA->gameObject()->SetActive(false);
    EXPECT_EQ(Take({0, 0, 0}, parentB), copy);
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(PoolManagerTest, ACopyDestroyedWithItsSceneIsPassedOver) {
    GameObject* gone = Take({0, 0, 0}, parentA);
    Object::Destroy(parentA->gameObject());
    Frames(1);
    GameObject* next = Take({0, 0, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    EXPECT_EQ(pool->CopiesOf(note).size(), 2u);
    // The dead copy keeps its slot as an empty reference, which is why the size is 2 with one live
    // copy.
    EXPECT_FALSE(pool->CopiesOf(note)[0]);
    (void)gone;
}

TEST_F(PoolManagerTest, TemplatesKeepSeparateLists) {
    TemplateRef burst = MakeTemplate("Burst", [](GameObject&) {});
    GameObject* n = Take({0, 0, 0});
    pool->DestroyObject(n, 0);
    // A free Note copy exists at this point, yet a different template must not receive it.
    GameObject* b = pool->InitObject(burst, {0, 0, 0}, Quaternion::Identity());
    EXPECT_NE(b, n);
    EXPECT_FALSE(n->activeSelf());
    EXPECT_EQ(pool->InitObject(nullptr, {0, 0, 0}, Quaternion::Identity()), nullptr);
    EXPECT_TRUE(log.Contains("no template"));
}

TEST_F(PoolManagerTest, DestroyObjectWaitsGameTimeAndLongerWhilePaused) {
    GameObject* copy = Take({0, 0, 0});
    pool->DestroyObject(copy, 2.f);
    Seconds(1);
    // Only unpaused time counts toward the 2 s delay: 1 s before the pause, none of the 5 s during
    // it, then 0.9 s makes 1.9 and the copy is still active. The last 0.2 s reaches 2.1 and
    // releases it.
    world->SetTimeScale(0.f);
    Seconds(5);
    EXPECT_TRUE(copy->activeSelf());
    world->SetTimeScale(1.f);
    Seconds(0.9);
    EXPECT_TRUE(copy->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(copy->activeSelf());
    // Checks that the finished delay leaves no routine running.
    Frames(2);
    EXPECT_EQ(world->routineCount(), 0u);
}

}  // namespace
}  // namespace kp
