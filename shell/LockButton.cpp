/*
 * Supplies the class info of a component with no fields or behaviour of its own.
 */
#include "shell/LockButton.h"

namespace kp {

const ClassInfo& LockButton::StaticClass() {
    static const ClassInfo info("LockButton");
    return info;
}

}  // namespace kp
