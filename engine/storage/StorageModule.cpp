/*
 * Forwards scene loads and frame ends to whichever settings store Prefs::Current() returns at that
 * moment.
 */
#include "engine/storage/StorageModule.h"

#include "engine/storage/Prefs.h"
#include "engine/storage/SettingsStore.h"

namespace kp {

void StorageModule::OnSceneLoaded(World&) { Prefs::Current().Upkeep(); }

void StorageModule::OnEndFrame(World&) { Prefs::Current().FrameEnded(); }

}  // namespace kp
