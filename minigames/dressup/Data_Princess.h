// dressup: the unlock flags of every dress-up item, one array per category, stored as JSON
// (read entry by entry over the scene's start values, so no stored unlock is lost).
#pragma once
#include <vector>

namespace kp {

class RecordFields;

struct Data_Princess {
    // Indexed by item index; true = unlocked.
    std::vector<bool> list_da;       // skins
    std::vector<bool> list_mu;       // hats
    std::vector<bool> list_tui;      // bags
    std::vector<bool> list_gangtay;  // gloves
    std::vector<bool> list_toc;      // hair
    std::vector<bool> list_vay;      // dresses
    std::vector<bool> list_vong;     // necklaces
    std::vector<bool> list_giay;     // shoes

    void Fields(RecordFields& fields);
};

}  // namespace kp
