/*
 * Turns dependency and fetch statuses into text by using the enum value as an index into a table
 * of names.
 */
#include "engine/services/RemoteConfigService.h"

#include <array>

namespace kp {

namespace {
// Entries follow the order of the enumerators in the header, so a status added or moved there
// needs the same change here.
constexpr std::array<std::string_view, 4> kDependencyNames = {"Available", "NotConfigured", "InvalidAddress",
                                                              "UnavailableOther"};
constexpr std::array<std::string_view, 3> kFetchNames = {"Completed", "Faulted", "Cancelled"};
}  // namespace

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::size_t index) {
    return index < N ? names[index] : "Unknown";
}

std::string_view ToString(DependencyStatus status) {
    return NameAt(kDependencyNames, static_cast<std::size_t>(status));
}
std::string_view ToString(FetchStatus status) { return NameAt(kFetchNames, static_cast<std::size_t>(status)); }

}  // namespace kp
