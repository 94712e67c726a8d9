/*
 * Cuts named pictures out of the atlas page files and keeps their pixels in a map shared by the
 * whole process. Preload sorts the names it does not know by page, then decodes a page and copies
 * each picture's rectangle out of it; Get answers from the map and runs Preload for a name not
 * there yet. A null entry is an answer too: that picture could not be read and is not tried again
 * until Forget.
 */
#include "kit/paint/PicturePixels.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/PngDecoder.h"

namespace kp::paint {
namespace {

// Pictures are assets of the whole process, like the atlas they come from.
std::map<std::string, std::shared_ptr<const PixelImage>>& Cache() {
    static std::map<std::string, std::shared_ptr<const PixelImage>> cache;
    return cache;
}

std::optional<Picture> ReadPage(const SpriteLibrary& library, int page) {
    if (page < 0 || std::size_t(page) >= library.pages().size()) return std::nullopt;
    const auto file = library.folder() / library.pages()[std::size_t(page)].file;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodePng(bytes.str());
}

}  // namespace

void PicturePixels::Preload(const std::vector<std::string>& names) {
    const SpriteLibrary& library = SpriteLibrary::Current();
    std::map<int, std::vector<std::string>> byPage;
    for (const std::string& name : names) {
        if (Cache().count(name)) continue;
        if (!library.Has(name)) {
            Debug::Log("paint: no baked picture \"" + name + "\" to stamp");
            Cache()[name] = nullptr;
            continue;
        }
        byPage[library.Find(name)->page].push_back(name);
    }
    for (const auto& [page, onPage] : byPage) {
        const std::optional<Picture> pixels = ReadPage(library, page);
        for (const std::string& name : onPage) {
            const SpriteLibrary::Picture* p = library.Find(name);
            // Checked before copying, as the loop below reads the page without bounds. A rectangle
            // may end exactly at the edge: x 448 plus width 64 fits a page 512 wide.
            if (!pixels || p->x + p->w > pixels->width || p->y + p->h > pixels->height) {
                Debug::Log("paint: the atlas page of \"" + name + "\" does not read; it cannot be stamped");
                Cache()[name] = nullptr;
                continue;
            }
            auto image = std::make_shared<PixelImage>(p->w, p->h);
            for (int y = 0; y < p->h; ++y) {
                // Four bytes a pixel, rows without gaps: a picture at (10, 20) on a page 512 wide
                // starts at byte (20 * 512 + 10) * 4 = 41000.
                const std::uint8_t* from =
                    pixels->rgba.data() + (std::size_t(p->y + y) * std::size_t(pixels->width) + std::size_t(p->x)) * 4;
                for (int x = 0; x < p->w; ++x, from += 4) image->row(y)[x] = Argb(from[0], from[1], from[2], from[3]);
            }
            Cache()[name] = std::move(image);
        }
    }
}

std::shared_ptr<const PixelImage> PicturePixels::Get(const std::string& name) {
    auto it = Cache().find(name);
    if (it == Cache().end()) {
        Preload({name});
        it = Cache().find(name);
    }
    return it == Cache().end() ? nullptr : it->second;
}

// Pixels already handed out live on through their holders' shared pointers.
void PicturePixels::Forget() { Cache().clear(); }

}  // namespace kp::paint
