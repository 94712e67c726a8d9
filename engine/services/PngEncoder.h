// services: encoding an RGBA picture as PNG bytes (the album's saved drawings).
#pragma once
#include <optional>
#include <string>

#include "engine/services/PictureDownloader.h"

namespace kp {

// Null for an empty picture, one larger than kMaxPictureSide, or one with too few bytes.
std::optional<std::string> EncodePng(const Picture& picture);

}  // namespace kp
