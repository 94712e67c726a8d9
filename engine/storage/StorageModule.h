// storage: the engine module that gives the installed settings store its moments off the frame
// path: every scene load (the store folds its log back, takes a backup after a change, and
// writes again what a failed write left in memory).
#pragma once
#include "engine/core/World.h"

namespace kp {

class StorageModule final : public Module {
public:
    explicit StorageModule(World&) {}
    void OnSceneLoaded(World& world) override;
};

}  // namespace kp
