/*
 * Appends each event as a line and flushes it at once, so little is lost if the game stops
 * abruptly. A running byte count, started from the existing file's size, decides when to rotate
 * before a write.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace kp {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path, std::size_t limitBytes)
    : path_(path), limit_(limitBytes), out_(path, std::ios::app | std::ios::binary) {
    if (!out_) {
        Debug::Log("analytics: cannot open " + path + ", events are dropped");
        failureLogged_ = true;
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(size);
}

// One old file is kept: path.1 is replaced, the current file becomes it, a new one starts.
void JsonLinesAnalytics::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) Debug::Log("analytics: cannot rotate " + path_ + " (" + ec.message() + "); starting it again");
    out_.open(path_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // Stream failure is sticky, so a failed write or reopen is noticed here at the next event and
    // logged once.
    if (!out_) {
        if (!failureLogged_) Debug::Log("analytics: write failed, events are dropped");
        failureLogged_ = true;
        return;
    }
    nlohmann::json line = {{"event", name}, {"params", nlohmann::json::array()}};
    for (const auto& [key, value] : params) line["params"].push_back({key, value});
    // Invalid UTF-8 in a value must not throw: it is replaced.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // With a limit of 1000, 850 bytes plus a 150-byte line still fits; 851 rotates first. An empty
    // file takes even an oversized line, since rotating it would only replace the old file with
    // nothing.
    if (size_ > 0 && size_ + text.size() > limit_) Rotate();
    out_ << text;
    out_.flush();
    size_ += text.size();
}

}  // namespace kp
