#include "kit/Sounds.h"

#include <algorithm>
#include <map>

#include "engine/audio/Audio.h"

namespace kp::kit {

ClipPtr BakedClip(const std::string& name) {
    if (ClipPtr baked = Audio::FindClip(name)) return baked;
    static std::map<std::string, ClipPtr> made;
    ClipPtr& clip = made[name];
    // Made once per name and kept in the static map, so later calls share it.
    if (!clip) clip = AudioClip::FromSamples(name, std::vector<float>(1, 0.f), 1, 44100);
    return clip;
}

std::vector<ClipPtr> BakedClips(const std::string& prefix, int count) {
    std::vector<ClipPtr> clips;
    // A negative count becomes 0 first; cast directly, it would ask for an enormous reserve.
    clips.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) clips.push_back(BakedClip(prefix + std::to_string(i)));
    return clips;
}

SoundBank::Group OneClipGroup(const std::string& name, int limit, bool loop, float volume) {
    SoundBank::Group g;
    g.name = name;
    g.clips = {name};
    g.voiceLimit = limit;
    g.loop = loop;
    g.volume = volume;
    return g;
}

}  // namespace kp::kit
