#include "content/Content.h"

#include "content/scenes/SceneList.h"
#include "content/SoundGroups.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"

namespace kp::content {

void AddScenes(SceneManager& scenes) {
    for (const SceneEntry& s : SceneList()) scenes.Add(s.name, s.build, s.aliases);
}

void AddSoundGroups(SoundBank& bank) {
    for (const SoundBank::Group& g : SoundGroups()) bank.AddGroup(g);
}

}  // namespace kp::content
