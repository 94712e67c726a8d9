// render: the baked atlas read from disk for the SDL backend: the index (atlas.json) and its
// pages as ARGB8888 pixels. The baker puts each manifest fragment's pictures on pages of their
// own (a group); only the groups marked resident are decoded when the index is read, the others
// when the backend first draws from them. Reading needs no SDL, so it can run on a worker thread
// while the rest of the game starts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kp {

struct SdlAtlas {
    struct Page {
        std::string file;
        int width = 0, height = 0;  // as the index says; a decoded picture of another size fails
        int group = -1;
        std::vector<std::uint32_t> pixels;  // ARGB8888, rows top to bottom; empty until decoded
    };
    struct Picture {
        std::string name;
        int page = 0, x = 0, y = 0, w = 0, h = 0;  // on a listed page, inside it
    };
    struct Group {
        std::string name;
        std::vector<int> pages;
        bool resident = false;  // decoded with the index and never released
    };

    std::filesystem::path folder;  // the index's: page files are inside it
    std::vector<Page> pages;       // a page with a bad entry stays (unnamed) so later numbers hold
    std::vector<Picture> pictures;
    std::vector<Group> groups;  // every page is in exactly one
    // Lines for the debug log, written by whoever uses the atlas (on the main thread).
    std::vector<std::string> messages;
    bool ok = false;  // the index and every resident page loaded

    // An index without "groups" (older bakes, tests) makes each page a resident group of its own.
    static SdlAtlas Read(const std::filesystem::path& atlasJson);
    // Decodes `file` (a page of `folder`) into `page`, side by side for several; a failure
    // leaves that page's pixels empty. Safe on any thread for distinct pages.
    static bool DecodePage(const std::filesystem::path& folder, Page& page);
    static void DecodePages(const std::filesystem::path& folder, const std::vector<Page*>& pages);
};

}  // namespace kp
