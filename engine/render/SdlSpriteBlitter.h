// render: the software backend's fast path for the common sprite: drawn at its own size,
// neither turned nor flipped. Each picture is cut once into runs of clear, opaque and
// translucent pixels per row, so a draw skips the clear ones, copies the opaque ones and
// blends only the rest (SDL's blitter blends every pixel of the rectangle). The visible
// pixels are kept packed per picture, so drawing reads far less memory than the page holds.
#pragma once
#include <cstdint>
#include <vector>

namespace kp {

class SdlSpriteBlitter {
public:
    // Pixels are 32-bit ARGB (SDL_PIXELFORMAT_ARGB8888), rows top to bottom.
    struct Target {
        std::uint32_t* pixels = nullptr;
        int pitch = 0;  // pixels per row
        int width = 0, height = 0;
    };
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    };
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool plain() const { return (r & g & b & a) == 255; }
    };

    // Keeps the page's pixels (moved in); returns its index.
    int AddPage(std::vector<std::uint32_t> pixels, int width, int height);
    // A page whose pixels come later (SetPagePixels); its pictures draw nothing until then.
    int AddPage(int width, int height);
    // False, keeping the page empty, when the pixels do not cover its size.
    bool SetPagePixels(int page, std::vector<std::uint32_t> pixels);
    // Frees the page's pixels and its pictures' runs; SetPagePixels brings them back.
    void ReleasePage(int page);
    bool PageLoaded(int page) const { return !pages_[std::size_t(page)].pixels.empty(); }
    const std::uint32_t* PagePixels(int page) const { return pages_[std::size_t(page)].pixels.data(); }
    int PageWidth(int page) const { return pages_[std::size_t(page)].width; }
    int PageHeight(int page) const { return pages_[std::size_t(page)].height; }
    // A picture of a page; its runs are made at its first draw. -1 when it is not on the page.
    int AddPicture(int page, int x, int y, int width, int height);

    // Draws the picture's left `visibleWidth` columns with its top-left corner at (x, y) of the
    // target, inside `clip`, blended over what is there.
    void Draw(int picture, const Target& target, Clip clip, int x, int y, int visibleWidth, Tint tint);

private:
    struct Run {
        std::uint32_t offset;  // of its first pixel in the picture's packed pixels
        std::uint16_t x, length;
        bool opaque;
    };
    struct Picture {
        int page, x, y, width, height;
        bool cut = false;
        std::vector<Run> runs;
        // The visible pixels only, run after run: a draw streams through them in order
        // instead of striding across the whole page.
        std::vector<std::uint32_t> packed;
        std::vector<std::uint32_t> rowStart;  // index of each row's first run; height + 1 entries
    };
    struct Page {
        std::vector<std::uint32_t> pixels;
        int width, height;
    };

    void Cut(Picture& p) const;

    std::vector<Page> pages_;
    std::vector<Picture> pictures_;
};

}  // namespace kp
