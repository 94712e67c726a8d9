// services: decoding PNG bytes into an RGBA picture.
#pragma once
#include <optional>
#include <string_view>

#include "engine/services/PictureDownloader.h"

namespace kp {

// Pictures wider or taller than this are refused before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 4096;

std::optional<Picture> DecodePng(std::string_view bytes);

}  // namespace kp
