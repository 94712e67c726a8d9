// content: what the app is made of: the build list of scenes and the named sound groups.
#pragma once

namespace kp {
class SceneManager;
class SoundBank;
}  // namespace kp

namespace kp::content {

// Adds every scene of the build, launch scene first (position 0), then the menu (1).
void AddScenes(SceneManager& scenes);
// Defines every named sound group over the clips the baker made.
void AddSoundGroups(SoundBank& bank);

}  // namespace kp::content
