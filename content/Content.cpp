#include "content/Content.h"

#include "content/Minigames.h"
#include "content/SoundGroups.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "shell/MenuDemoControl.h"

namespace kp::content {

void AddScenes(SceneManager& scenes) {
    for (const SceneEntry& e : Minigames()) {
        // A scene whose controller survives is built once per run, whatever path loads it.
        scenes.Add(
            e.scene,
            [build = e.build, reshow = e.reshow](World& w) {
                if (reshow && reshow(MenuDemoControl::ID_game.get())) return;
                build(w);
            },
            e.aliases);
    }
}

void AddSoundGroups(SoundBank& bank) {
    for (const SoundBank::Group& g : SoundGroups()) bank.AddGroup(g);
}

}  // namespace kp::content
