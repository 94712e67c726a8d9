// services: test double of analytics; keeps every event in order.
#pragma once
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace kp {

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    bool operator==(const AnalyticsEvent&) const = default;
};

class RecordingAnalytics final : public AnalyticsService {
public:
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    const std::vector<AnalyticsEvent>& Events() const;
    void Clear();

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace kp
