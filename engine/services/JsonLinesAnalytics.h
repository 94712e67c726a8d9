// services: analytics written as one JSON line per event, {"event":...,"params":[[name,value],...]}.
#pragma once
#include <fstream>
#include <string>

#include "engine/services/AnalyticsService.h"

namespace kp {

class JsonLinesAnalytics final : public AnalyticsService {
public:
    // Appends to path (a file in the data folder). A file that cannot be opened is logged once;
    // events are then dropped.
    explicit JsonLinesAnalytics(const std::string& path);
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    std::ofstream out_;
    bool failureLogged_ = false;
};

}  // namespace kp
