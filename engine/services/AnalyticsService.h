// services: analytics events, a name plus named text parameters in a fixed order.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kp {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Main thread. Delivery failures are never reported to the caller.
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace kp
