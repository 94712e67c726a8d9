// shell: the two analytics events of the app, "mini_game" and "ads_impress", one service call each.
#pragma once
#include <string>

#include "engine/core/Operations.h"
#include "shell/Singleton.h"

namespace kp {

class AnalyticsManager : public Singleton<AnalyticsManager> {
    KP_CLASS(AnalyticsManager)
public:
    // "mini_game" with "action_name".
    void LogMiniGame(const std::string& action_name);
    // "ads_impress" with "action_name", "status_Ad_position", "status_Ads", in that order.
    void LogAdsImpress(const std::string& action_name, const std::string& status_Ad_position,
                       const std::string& status_ads);
};

}  // namespace kp
