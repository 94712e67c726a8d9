// services: analytics written as one JSON line per event, {"event":...,"params":[[name,value],...]}.
// The file is rotated at a size limit (path + ".1" keeps the previous one), so it never grows
// without bound on a machine a child plays on for years.
#pragma once
#include <cstddef>
#include <fstream>
#include <string>

#include "engine/services/AnalyticsService.h"

namespace kp {

class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr std::size_t kDefaultLimitBytes = std::size_t{1} << 20;

    // Appends to path (a file in the data folder). A file that cannot be opened is logged once;
    // events are then dropped.
    explicit JsonLinesAnalytics(const std::string& path, std::size_t limitBytes = kDefaultLimitBytes);
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    void Rotate();

    std::string path_;
    std::size_t limit_;
    std::size_t size_ = 0;
    std::ofstream out_;
    bool failureLogged_ = false;
};

}  // namespace kp
