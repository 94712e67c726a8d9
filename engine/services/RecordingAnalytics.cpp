/*
 * Appends a copy of each event's name and parameters to a list that grows until Clear().
 */
#include "engine/services/RecordingAnalytics.h"

namespace kp {

void RecordingAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    events_.push_back({name, params});
}

const std::vector<AnalyticsEvent>& RecordingAnalytics::Events() const { return events_; }
void RecordingAnalytics::Clear() { events_.clear(); }

}  // namespace kp
