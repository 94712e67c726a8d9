// baker: writes 8-bit RGBA pictures as PNG files through libpng.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kp::bake {

class PngFile {
public:
    // Rows of straight RGBA, width * 4 bytes each; throws std::runtime_error on failure.
    static void Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
};

}  // namespace kp::bake
