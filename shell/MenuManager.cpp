/*
 * Supplies only the class record, built once on the first call.
 */
#include "shell/MenuManager.h"

namespace kp {

const ClassInfo& MenuManager::StaticClass() {
    static const ClassInfo info("MenuManager");
    return info;
}

}  // namespace kp
