#include "engine/services/FakeRemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kp {
namespace {

class FakeRemoteConfigTest : public ::testing::Test {
protected:
    // Declared before the config, because members are built in this order and the config takes the
    // queue.
    MainThreadQueuePtr queue = std::make_shared<MainThreadQueue>();
    FakeRemoteConfig config{queue};
    std::optional<FetchStatus> status;
    std::function<void(FetchStatus)> Record() {
        return [this](FetchStatus s) { status = s; };
    }
};

TEST_F(FakeRemoteConfigTest, DeliversServerValuesAtTheNextDrainAndOnlyOnSuccess) {
    config.SetServerValue("ads_mini_game", 1.0);
    config.Fetch(0, Record());
    EXPECT_FALSE(status.has_value());
    queue->Drain();
    EXPECT_EQ(status, FetchStatus::Completed);
    // The fetch has completed, but the value still reads as 0 until Activate makes it current.
    EXPECT_EQ(config.GetValue("ads_mini_game"), 0.0);
    config.Activate();
    EXPECT_EQ(config.GetValue("ads_mini_game"), 1.0);

    config.SetServerValue("ads_mini_game", 5.0);
    config.SetFetchOutcome(FetchStatus::Faulted);
    config.Fetch(0, Record());
    queue->Drain();
    EXPECT_EQ(status, FetchStatus::Faulted);
    // A failed fetch leaves nothing to activate, so the 5.0 stays on the server side and the old
    // 1.0 remains.
    EXPECT_FALSE(config.Activate());
    EXPECT_EQ(config.GetValue("ads_mini_game"), 1.0);
}

TEST_F(FakeRemoteConfigTest, HeldFetchesCompleteWhenTheTestSaysSo) {
    config.SetHoldFetches(true);
    config.Fetch(0, Record());
    queue->Drain();
    EXPECT_FALSE(status.has_value());
    // Runs the callback directly, without another drain. The second call finds no waiting fetch
    // and returns false.
    EXPECT_TRUE(config.CompleteFetch());
    EXPECT_EQ(status, FetchStatus::Completed);
    EXPECT_FALSE(config.CompleteFetch());
    EXPECT_EQ(config.FetchCount(), 1);
    EXPECT_EQ(config.LastCacheExpiration(), 0.0);
}

TEST_F(FakeRemoteConfigTest, ReportsTheDependencyStatusItWasGiven) {
    config.SetDependencyStatus(DependencyStatus::UnavailableOther);
    std::optional<DependencyStatus> seen;
    config.CheckDependencies([&](DependencyStatus s) { seen = s; });
    queue->Drain();
    EXPECT_EQ(seen, DependencyStatus::UnavailableOther);
}

}  // namespace
}  // namespace kp
