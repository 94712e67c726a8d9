/*
 * Supplies only the class record; status is plain data without logic here.
 */
#include "shell/OSCursorManager.h"

namespace kp {

const ClassInfo& OSCursorManager::StaticClass() {
    static const ClassInfo info("OSCursorManager");
    return info;
}

}  // namespace kp
