/*
 * Stops the menu's music in Awake through the shared AudioControl, and does nothing when there is
 * no instance.
 */
#include "minigames/album/TraceScreenEvent.h"

#include "shell/AudioControl.h"

namespace kp {

const ClassInfo& TraceScreenEvent::StaticClass() {
    static const ClassInfo info("TraceScreenEvent");
    return info;
}

void TraceScreenEvent::Awake() {
    if (AudioControl* audio = AudioControl::Instance.get().get()) audio->StopSound(kMenuMusic);
}

}  // namespace kp
