// shell: an authoring-time helper; a built game has no scene to mark as changed.
#pragma once

namespace kp {

class DirtyUtil {
public:
    static void MarkSceneDirty() {}
};

}  // namespace kp
