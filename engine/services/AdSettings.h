// services: build settings of the ad network.
#pragma once
#include <string_view>

namespace kp {

class AdSettings {
public:
    // The network's application key, set at configure time (CMake cache variable KP_AD_APP_KEY).
    static std::string_view ApplicationKey();
};

}  // namespace kp
