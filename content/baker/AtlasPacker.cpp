/*
 * Packs rectangles in rows, filling a page from the top and opening another when a row no longer
 * fits. Earlier rows and pages are not revisited. Each run resets the page heights, so they
 * describe the latest packing only.
 */
#include "content/baker/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace kp::bake {

std::vector<PackedRect> AtlasPacker::Pack(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices lets results go back in input order; stability keeps equal heights in a
    // repeatable order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].second > sizes[b].second; });
    std::vector<PackedRect> placed(sizes.size());
    pageHeights_.clear();
    int page = -1, x = 0, shelfY = 0, shelfH = 0;
    auto newPage = [&] {
        ++page, x = padding_, shelfY = padding_, shelfH = 0;
        pageHeights_.push_back(0);
    };
    for (std::size_t i : order) {
        auto [w, h] = sizes[i];
        // Padding counts on both sides: a 256 page with padding 2 takes at most 252.
        if (w + 2 * padding_ > pageSize_ || h + 2 * padding_ > pageSize_)
            throw std::runtime_error("a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                                     " does not fit a texture page");
        if (page < 0) newPage();
        if (x + w + padding_ > pageSize_) {  // next shelf
            shelfY += shelfH + padding_, x = padding_, shelfH = 0;
        }
        // The check above guarantees that the picture fits the fresh page.
        if (shelfY + h + padding_ > pageSize_) newPage();
        placed[i] = PackedRect{page, x, shelfY, w, h};
        x += w + padding_;
        shelfH = std::max(shelfH, h);
        pageHeights_[std::size_t(page)] = std::max(pageHeights_[std::size_t(page)], shelfY + h + padding_);
    }
    return placed;
}

}  // namespace kp::bake
