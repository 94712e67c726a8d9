#include "engine/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace kp {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) : out_(path, std::ios::app | std::ios::binary) {
    if (!out_) {
        Debug::Log("analytics: cannot open " + path + ", events are dropped");
        failureLogged_ = true;
    }
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (!out_) {
        if (!failureLogged_) Debug::Log("analytics: write failed, events are dropped");
        failureLogged_ = true;
        return;
    }
    nlohmann::json line = {{"event", name}, {"params", nlohmann::json::array()}};
    for (const auto& [key, value] : params) line["params"].push_back({key, value});
    // Invalid UTF-8 in a value must not throw: it is replaced.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace kp
