// english: the topic unlock record, stored as JSON under its own key. The five "done" arrays
// are carried as the scene configures them; nothing reads or changes them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class RecordFields;

struct Data_EL {
    std::vector<bool> is_unlock;  // by topic index, true = playable
    std::vector<bool> is_fruitdone;
    std::vector<bool> is_fitmentdone;
    std::vector<bool> is_animalsdone;
    std::vector<bool> is_fooddone;
    std::vector<bool> is_personaldone;

    void Fields(RecordFields& fields);
    bool operator==(const Data_EL&) const = default;

    // The record in `text` over `defaults`, entry by entry: a field or entry that is missing or
    // unreadable keeps its default (logged), entries past the defaults are kept, so a damaged
    // record never costs an unlock it still holds.
    static Data_EL Read(std::string_view text, const Data_EL& defaults);
    // Whether a record of a shared key is this one: "is_unlock" with a topic's "done" array,
    // and none of another record's keys.
    static bool IsOwnShape(std::string_view text);

    // Entry `topic` of is_unlock; false (logged) outside the record.
    bool IsUnlocked(int topic) const;
    // Sets entry `topic`; false (logged, nothing changed) outside the record.
    bool Unlock(int topic);
};

}  // namespace kp
