// storage: the engine module that gives the installed settings store its moments off the frame
// path: every scene load (the store folds its log back, takes a backup after a change, and
// writes again what a failed write left in memory) and the end of every frame (housekeeping that
// takes the write lock runs then, while the game waits for its next frame).
#pragma once
#include "engine/core/World.h"

namespace kp {

class StorageModule final : public Module {
public:
    explicit StorageModule(World&) {}
    void OnSceneLoaded(World& world) override;
    void OnEndFrame(World& world) override;
};

}  // namespace kp
