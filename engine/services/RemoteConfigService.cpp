#include "engine/services/RemoteConfigService.h"

#include <array>

namespace kp {

namespace {
constexpr std::array<std::string_view, 4> kDependencyNames = {"Available", "NotConfigured", "InvalidAddress",
                                                              "UnavailableOther"};
constexpr std::array<std::string_view, 3> kFetchNames = {"Completed", "Faulted", "Cancelled"};
}  // namespace

std::string_view ToString(DependencyStatus status) { return kDependencyNames.at(static_cast<std::size_t>(status)); }
std::string_view ToString(FetchStatus status) { return kFetchNames.at(static_cast<std::size_t>(status)); }

}  // namespace kp
