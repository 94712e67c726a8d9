/*
 * Keeps the ordered scene list and turns load requests into a world teardown followed by a scene
 * build. A request ends in Perform, either straight away or through one pending slot that
 * RunPendingLoad empties when World::Tick calls it after the frame's destroys. The slot holds one
 * request, so a later one replaces an earlier one. An index is checked when the request is made,
 * and Perform relies on that.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

int SceneManager::Add(std::string name, Builder build, std::vector<std::string> aliases) {
    scenes_.push_back({std::move(name), std::move(aliases), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

// Scans in build order, so when two scenes share a name or alias the earlier one wins.
int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
        for (const auto& a : scenes_[i].aliases)
            if (a == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::NameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < sceneCountInBuildSettings() ? scenes_[static_cast<std::size_t>(index)].name : none;
}

bool SceneManager::Valid(int index, std::string_view what) const {
    if (index >= 0 && index < sceneCountInBuildSettings()) return true;
    Debug::Log("Scene '" + std::string(what) + "' couldn't be loaded because it has not been added to the build list");
    return false;
}

void SceneManager::LoadScene(int index) {
    if (!Valid(index, std::to_string(index))) return;
    if (!world_.inFrame()) {
        Perform(index);
        return;
    }
    pendingIndex_ = index;
    pendingFramesLeft_ = 0;
    pendingOp_.reset();
}

void SceneManager::LoadScene(std::string_view name) {
    int index = IndexOf(name);
    if (Valid(index, name)) LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Valid(index, std::to_string(index))) {
        op->isDone = true;
        return op;
    }
    pendingIndex_ = index;
    // RunPendingLoad counts this down first: 1 skips the end of the current frame, and 0 loads at
    // the end of the next Tick.
    pendingFramesLeft_ = world_.inFrame() ? 1 : 0;
    pendingOp_ = op;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadSceneAsync(IndexOf(name));
}

bool SceneManager::RunPendingLoad() {
    if (pendingIndex_ < 0) return false;
    if (pendingFramesLeft_ > 0) {
        --pendingFramesLeft_;
        return false;
    }
    // The slot is emptied before Perform, so a load requested by a builder or an Awake stays
    // pending for a later frame.
    const int index = pendingIndex_;
    auto op = std::move(pendingOp_);
    pendingIndex_ = -1;
    pendingOp_.reset();
    Perform(index);
    if (op) op->isDone = true;
    return true;
}

void SceneManager::Perform(int index) {
    world_.DestroyAllForUnload();
    const Entry& e = scenes_[static_cast<std::size_t>(index)];
    activeName_ = e.name;
    activeIndex_ = index;
    if (world_.hooks().sceneLoaded) world_.hooks().sceneLoaded(activeName_, activeIndex_);
    {
        World::BuildScope scope(world_);
        e.build(world_);
    }
    for (std::size_t i = 0; i < world_.modules_.size(); ++i) world_.modules_[i].module->OnSceneLoaded(world_);
}

}  // namespace kp
