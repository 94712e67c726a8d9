/*
 * Checks that each logging call records exactly one event with its parameters in order, both when
 * the method is called directly and when it is found by name in the class's operation table.
 */
#include "shell/AnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/shell/ShellServicesTest.h"

namespace kp {
namespace {

using ::testing::ElementsAre;

using AnalyticsManagerTest = test::ShellServicesTest;

TEST_F(AnalyticsManagerTest, EveryCallIsOneEventWithItsParametersInOrder) {
    AnalyticsManager::Instance()->LogMiniGame("Game_Graft");
    AnalyticsManager::Instance()->LogAdsImpress("force_ads", "start_app", "Fail");
    AnalyticsManager::Instance()->LogMiniGame("Game_Graft");

    // The same event is expected at both ends, so a repeated call must be recorded again and not
    // merged with the earlier one.
    const AnalyticsEvent graft{"mini_game", {{"action_name", "Game_Graft"}}};
    EXPECT_THAT(analytics.Events(), ElementsAre(graft, test::Impression("force_ads", "start_app", "Fail"), graft));
}

TEST_F(AnalyticsManagerTest, OperationsAreCallableByName) {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    const Operation* op = AnalyticsManager::StaticClass().Find("LogAdsImpress");
    // Stops the test here when the name isn't registered, because the next step dereferences `op`.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(
        op->invoke(*manager, {std::string("ads_reward"), std::string("unlock_imgDreshup"), std::string("Succceed")}));
    EXPECT_THAT(analytics.Events(), ElementsAre(test::Impression("ads_reward", "unlock_imgDreshup", "Succceed")));
}

}  // namespace
}  // namespace kp
