// render: the baked atlas read from disk for the SDL backend: the index (atlas.json) and its
// pages as ARGB8888 pixels. Reading needs no SDL, so it can run on a worker thread while the
// rest of the game starts; decoded pages can be kept in a cache folder for the next start.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kp {

struct SdlAtlas {
    struct Page {
        std::string file;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // ARGB8888, rows top to bottom; empty when it failed
    };
    struct Picture {
        std::string name;
        int page = 0, x = 0, y = 0, w = 0, h = 0;  // on a loaded page, inside it
    };

    std::vector<Page> pages;
    std::vector<Picture> pictures;
    // Lines for the debug log, written by whoever uses the atlas (on the main thread).
    std::vector<std::string> messages;
    bool ok = false;  // the index and every page loaded

    // `cacheDir` empty: no cache. A cache entry is keyed by the page file's path, size and
    // time and checked before use; one that does not fit is decoded again.
    static SdlAtlas Read(const std::filesystem::path& atlasJson, const std::filesystem::path& cacheDir = {});
};

}  // namespace kp
