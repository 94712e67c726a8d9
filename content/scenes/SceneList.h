// content: the build list, in build order.
#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace kp::content {

struct SceneEntry {
    std::string name;
    SceneManager::Builder build;
    std::vector<std::string> aliases;
};

const std::vector<SceneEntry>& SceneList();

}  // namespace kp::content
