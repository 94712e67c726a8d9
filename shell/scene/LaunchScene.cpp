#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/UiPieces.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/RemoteConfigController.h"
#include "shell/SPL.h"
#include "shell/rota.h"
#include "shell/scene/ShellScenes.h"

namespace kp::shellscene {
namespace {

using kit::ImageElement;

// The splash the child sees during the launch wait: the title, the mascot and a turning hourglass.
void BuildSplash(World& w) {
    GameObject* root = w.CreateObject("Splash");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* t = root->transform();
    ImageElement(w, "background", t, "background_menu", {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    ImageElement(w, "logo", t, "logo", {0, 150}, {560, 200});
    ImageElement(w, "mascot", t, "logo_mascot", {0, -90}, {240, 240});
    GameObject* hourglass = ImageElement(w, "loading", t, "loading", {0, -270}, {110, 110});
    hourglass->AddComponent<rota>()->value = -3.f;
}

}  // namespace

// Scene 0: the services that live for the whole run are created here, then SPL opens the menu.
void BuildLaunch(World& w) {
    w.CreateObject("AdManager")->AddComponent<AdManager>();
    w.CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    w.CreateObject("AudioControl")->AddComponent<AudioControl>();
    w.CreateObject("SPL")->AddComponent<SPL>();
    BuildSplash(w);
}

}  // namespace kp::shellscene
