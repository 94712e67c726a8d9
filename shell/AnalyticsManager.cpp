/*
 * Turns the app's two kinds of report into named events with string parameters and hands them
 * straight to the analytics service, keeping no state.
 */
#include "shell/AnalyticsManager.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"

namespace kp {

const ClassInfo& AnalyticsManager::StaticClass() {
    static const ClassInfo info("AnalyticsManager", {
                                                        KP_OP(AnalyticsManager, LogMiniGame),
                                                        KP_OP(AnalyticsManager, LogAdsImpress),
                                                    });
    return info;
}

void AnalyticsManager::LogMiniGame(const std::string& action_name) {
    Services::Analytics().LogEvent("mini_game", {{"action_name", action_name}});
}

void AnalyticsManager::LogAdsImpress(const std::string& action_name, const std::string& status_Ad_position,
                                     const std::string& status_ads) {
    // The values go out exactly as the caller gave them: ShowAdUnit(0) with an interstitial ready
    // sends "force_ads", "win_GraftPicture" and "Successd".
    Services::Analytics().LogEvent(
        "ads_impress",
        {{"action_name", action_name}, {"status_Ad_position", status_Ad_position}, {"status_Ads", status_ads}});
}

}  // namespace kp
