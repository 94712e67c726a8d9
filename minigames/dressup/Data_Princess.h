// dressup: the unlock flags of every dress-up item, one array per category, stored as JSON.
#pragma once
#include <string>
#include <string_view>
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

    // Reads stored text over `defaults`, field by field: a readable array replaces its default,
    // an unreadable or missing one keeps it (logged), and a short array is padded with the
    // default entries past its end, so no unlock stored earlier is lost and no item index of
    // the scene reads outside its array. Longer arrays keep their extra entries.
    static Data_Princess Read(std::string_view text, const Data_Princess& defaults);
};

}  // namespace kp
