#pragma once
#include <filesystem>

namespace kp {

// True when `relative` names something inside the folder it is read against: not empty, not
// absolute, and no ".." that climbs out. Stored indexes (atlas pages, sound files) go through it.
bool IsInsideFolder(const std::filesystem::path& relative);

}  // namespace kp
