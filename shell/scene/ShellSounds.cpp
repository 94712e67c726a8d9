#include "kit/Sounds.h"
#include "shell/scene/ShellScenes.h"

namespace kp::shellscene {

std::vector<SoundBank::Group> SoundGroups() {
    return {
        kit::OneClipGroup("menu1", 1, true, 0.6f),
        // The button click of the stable, its games and the dress-up.
        kit::OneClipGroup("305_ButtonSound", 4),
        // The break screen's calm chime and a locked tile's soft answer.
        kit::OneClipGroup("break_chime", 1),
        kit::OneClipGroup("locked_tap", 2),
    };
}

}  // namespace kp::shellscene
