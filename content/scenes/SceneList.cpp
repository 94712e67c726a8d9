#include "content/scenes/SceneList.h"

#include "content/scenes/Scenes.h"

namespace kp::content {

const std::vector<SceneEntry>& SceneList() {
    static const std::vector<SceneEntry> list = {
        {"Launch", BuildLaunch, {}},
        {"Menu", BuildMenu, {}},
    };
    return list;
}

}  // namespace kp::content
