// content: the named sound groups and the baked clips behind them.
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp::content {

const std::vector<SoundBank::Group>& SoundGroups();

}  // namespace kp::content
