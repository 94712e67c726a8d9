// unicorn: the wardrobe's unlock record, one list of flags per category (horn, head, nail,
// tail, wing), stored as JSON under "data_unicorn". Element k is item k+1 of its category.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class RecordFields;

struct data_unicorn {
    static constexpr const char* kKey = "data_unicorn";
    static constexpr int kCategories = 5;

    std::vector<bool> list_horn, list_head, list_nail, list_tail, list_wing;

    void Fields(RecordFields& fields);

    // The list of category 0..4, null outside.
    std::vector<bool>* List(int category);
    const std::vector<bool>* List(int category) const;
    // False (logged) for a category or item outside the record.
    bool IsUnlocked(int category, int item) const;
    // Sets the flag; outside the record it is logged and nothing changes.
    bool Unlock(int category, int item);

    // The stored record read entry by entry over `defaults`: an entry that cannot be read keeps
    // the default, a short list keeps the default's entries past its end, longer lists keep
    // their extra entries, and an item the defaults start unlocked stays unlocked. `readable`
    // tells whether the text read whole.
    static data_unicorn ReadOver(std::string_view text, const data_unicorn& defaults, bool* readable = nullptr);
    // Sets every flag that `defaults` sets.
    static void KeepStartUnlocks(data_unicorn& record, const data_unicorn& defaults);
};

}  // namespace kp
