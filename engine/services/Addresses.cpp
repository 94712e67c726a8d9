/*
 * Checks addresses against a list of schemes, and application ids against a character set and a
 * length, before either is used.
 */
#include "engine/services/Addresses.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace kp {

namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http://", "https://", "market://"};
constexpr std::string_view kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
constexpr std::size_t kMaxAppIdLength = 255;

bool IsPlainVisible(char c) {
    // Through unsigned char, UTF-8 bytes above 0x7f count as visible; as negative signed chars
    // they would be refused.
    auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
}

bool IsAppIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

}  // namespace

bool IsOpenableAddress(std::string_view url) {
    for (std::string_view scheme : kOpenableSchemes) {
        if (url.starts_with(scheme)) {
            std::string_view rest = url.substr(scheme.size());
            return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsPlainVisible);
        }
    }
    return false;
}

std::string StorePageAddress(std::string_view appId) {
    // None of the allowed characters has a special meaning in a query string, so the id can be
    // appended without escaping.
    if (appId.empty() || appId.size() > kMaxAppIdLength || !std::all_of(appId.begin(), appId.end(), IsAppIdChar)) {
        Debug::Log("store page: refused application id \"" + std::string(appId) + "\"");
        return {};
    }
    return std::string(kStorePagePrefix) + std::string(appId);
}

}  // namespace kp
