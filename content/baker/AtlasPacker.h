// baker: shelf packing of pictures into texture pages.
#pragma once
#include <vector>

namespace kp::bake {

struct PackedRect {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

class AtlasPacker {
public:
    AtlasPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

    // Places every size (w, h) on a page, tallest first, in rows; returns the places in input
    // order. A size larger than a page throws std::runtime_error.
    std::vector<PackedRect> Pack(const std::vector<std::pair<int, int>>& sizes);
    int Pages() const { return int(pageHeights_.size()); }
    // Used height of a page, so a half-full last page is stored short.
    int PageHeight(int page) const { return pageHeights_[std::size_t(page)]; }
    int PageWidth() const { return pageSize_; }

private:
    int pageSize_;
    int padding_;
    std::vector<int> pageHeights_;
};

}  // namespace kp::bake
