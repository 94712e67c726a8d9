// paint: the pixels of baked pictures, read from the atlas pages on the CPU, for stickers the
// child stamps into a drawing. Each page is decoded once for a batch and let go after it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace kp::paint {

class PicturePixels {
public:
    // Reads every named picture not read yet (a missing one is logged once and stays null).
    static void Preload(const std::vector<std::string>& names);
    // The picture's pixels; null when the atlas has no such picture or its page does not read.
    static std::shared_ptr<const PixelImage> Get(const std::string& name);
    // Forgets everything read (tests, a new atlas).
    static void Forget();
};

}  // namespace kp::paint
