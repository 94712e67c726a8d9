#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/RemoteConfigController.h"
#include "shell/SPL.h"

namespace kp::content {

// Scene 0: the services that live for the whole run are created here, then SPL opens the menu.
void BuildLaunch(World& w) {
    w.CreateObject("AdManager")->AddComponent<AdManager>();
    w.CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    w.CreateObject("AudioControl")->AddComponent<AudioControl>();
    w.CreateObject("SPL")->AddComponent<SPL>();
}

}  // namespace kp::content
