/*
 * Hands out the application key compiled in by the build, without copying it.
 */
#include "engine/services/AdSettings.h"

#ifndef KP_AD_APP_KEY
#error "KP_AD_APP_KEY comes from the build (engine/services/CMakeLists.txt)"
#endif

namespace kp {

std::string_view AdSettings::ApplicationKey() { return KP_AD_APP_KEY; }

}  // namespace kp
