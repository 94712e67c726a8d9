// content/placeholder: the sound groups of the minigames not built yet, so that a minigame
// that lands finds its sounds baked and in the bank. Each moves into its minigame's scene/
// folder when that lands (with its manifest fragment, <name>.manifest.json here).
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp::content {}  // namespace kp::content
