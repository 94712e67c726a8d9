// shell: the menu's unlock record, one flag per lockable minigame, stored as JSON.
#pragma once
#include <cstddef>
#include <vector>

namespace kp {

class RecordFields;

struct Data_minigame {
    // Lock indices: 0 drawing album, 1 dress-up, 2 music room, 3 fruit slicing, 4 fireworks,
    // 5 English words, 6 unicorn stable.
    static constexpr std::size_t kMinimumLength = 7;

    std::vector<bool> unlock;

    // The record the menu starts with while nothing is stored: the drawing album and English
    // words open, the others locked.
    static Data_minigame Start();

    void Fields(RecordFields& fields);

    // Entry `index`, false (and logged) outside the record.
    bool IsUnlocked(int index) const;
    // Sets entry `index`; an index outside the record is logged and ignored.
    void Unlock(int index);
    // Pads a short record with the entries of `defaults` (false past those and up to the minimum
    // length), so that no lock index reads outside it. Longer records keep their extra entries.
    // Returns whether anything was added.
    bool PadFrom(const Data_minigame& defaults);
};

}  // namespace kp
