/*
 * Judges a path by its text alone, without touching the disk.
 */
#include "engine/core/FolderPath.h"

namespace kp {

bool IsInsideFolder(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Normalizing folds inner steps first: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and fails.
    for (const auto& part : relative.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace kp
