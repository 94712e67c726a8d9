// services: downloading a picture by address for the more-games buttons.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kp {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class PictureDownloader {
public:
    using Done = std::function<void(std::optional<Picture>)>;
    virtual ~PictureDownloader() = default;
    // done runs on the main thread at a later queue drain: nullopt when the download failed,
    // was too large or slow, or was not a picture.
    virtual void Download(const std::string& url, Done done) = 0;
};

}  // namespace kp
