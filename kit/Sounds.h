// kit: the baked clips a builder hands to audio sources, and the sound groups a minigame adds
// to the app's bank.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace kp::kit {

// The baked clip of that name; a silent clip of that name when the build has none (unit tests
// run without baked sounds), so its plays still show in the trace.
ClipPtr BakedClip(const std::string& name);
// prefix0 .. prefix(count - 1).
std::vector<ClipPtr> BakedClips(const std::string& prefix, int count);

// A group of the one clip of the same name; `limit` voices at once (0: no limit).
SoundBank::Group OneClipGroup(const std::string& name, int limit = 2, bool loop = false, float volume = 1.f);

}  // namespace kp::kit
