/*
 * Tests lazy lookup of a single shared component: an instance carried by a scene is returned as it
 * is, otherwise a persistent object is created to hold one. Scene loads and explicit destruction
 * then show when the instance is kept and when it is replaced. The last test makes creation slow,
 * so that a second thread asks while the lock is held.
 */
#include "shell/Singleton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "shell/AnalyticsManager.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp {

// Holds creation open (its Awake runs under the lock) while a second thread asks for the instance.
class SlowSingleton : public Singleton<SlowSingleton> {
    KP_CLASS(SlowSingleton)
public:
    // Static because the hook must be in place before the instance exists; `Awake` runs during
    // creation, too early to set a member.
    static inline std::function<void()> duringAwake;
    void Awake() override {
        if (duringAwake) duringAwake();
    }
};

const ClassInfo& SlowSingleton::StaticClass() {
    // Built once on first use, and the language guards that initialization against concurrent
    // callers.
    static const ClassInfo info("SlowSingleton");
    return info;
}

namespace {

class SingletonTest : public test::ShellServicesTest {
protected:
    SingletonTest() {
        world->scenes().Add("Carrier", [](World& w) { w.CreateObject("Logger")->AddComponent<AnalyticsManager>(); });
        world->scenes().Add("Empty", [](World& w) { w.CreateObject("Nothing"); });
    }
    // Walks the world and adds 1 for each exact name match, so a duplicate singleton would raise
    // the result above 1.
    int CountNamed(const std::string& name) {
        int n = 0;
        world->Walk([&](GameObject& g) { n += g.name == name; });
        return n;
    }
};

TEST_F(SingletonTest, WithoutACarrierCreatesOneSurvivingObjectAndKeepsIt) {
    AnalyticsManager* first = AnalyticsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "AnalyticsManager (Singleton)");
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    // The world starts empty, so a count of 1 shows that the second request created nothing.
    EXPECT_EQ(world->objectCount(), 1u);

    world->scenes().LoadScene("Empty");
    Frames(1);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    EXPECT_EQ(CountNamed("AnalyticsManager (Singleton)"), 1);
}

TEST_F(SingletonTest, ReturnsTheSceneCarriedOneUnmarkedAndReplacesItWhenItsSceneGoes) {
    world->scenes().LoadScene("Carrier");
    // Counted before the request, so an unwanted extra object would show in the comparison below.
    const std::size_t objects = world->objectCount();
    AnalyticsManager* carried = AnalyticsManager::Instance();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->gameObject()->name, "Logger");
    // An instance found in a scene is not made persistent, which is why it goes with that scene in
    // the next step.
    EXPECT_FALSE(carried->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(world->objectCount(), objects);

    world->scenes().LoadScene("Empty");
    AnalyticsManager* next = AnalyticsManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name, "AnalyticsManager (Singleton)");
}

TEST_F(SingletonTest, AfterTheCreatedObjectIsDestroyedTheNextRequestCreatesAFreshOne) {
    AnalyticsManager* first = AnalyticsManager::Instance();
    // The ID is read while the object is alive; the pointer must not be followed after the
    // destruction.
    const int firstId = first->GetInstanceID();
    Object::Destroy(first->gameObject());
    Frames(1);

    AnalyticsManager* second = AnalyticsManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(CountNamed("AnalyticsManager (Singleton)"), 1);
}

TEST_F(SingletonTest, ASecondThreadAskingDuringCreationWaitsAndGetsTheSameInstance) {
    SlowSingleton* other = nullptr;
    std::thread second;
    // Runs on the main thread inside `Instance()`, so the second thread starts while creation is
    // still in progress.
    SlowSingleton::duringAwake = [&] {
        std::promise<void> started;
        std::future<void> isStarted = started.get_future();
        second = std::thread([&] {
            started.set_value();
            other = SlowSingleton::Instance();  // blocks until the main thread's creation is done
        });
        isStarted.wait();
        // The sleep makes contention likely but does not guarantee it. If the second thread
        // arrives later, it finds the finished instance and the checks still hold.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it reach the lock
    };
    SlowSingleton* mine = SlowSingleton::Instance();
    // Joining also makes the second thread's write to `other` visible before it is read below.
    second.join();  // the main thread touches nothing until the second thread is done
    // The hook captures locals by reference and is static, so it must be cleared before they go
    // out of scope.
    SlowSingleton::duringAwake = nullptr;

    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(other, mine);
    EXPECT_EQ(CountNamed("SlowSingleton (Singleton)"), 1);
}

}  // namespace
}  // namespace kp
