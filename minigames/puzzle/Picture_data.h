// puzzle: the picture puzzle's record: which pictures can be played and which have been solved,
// by picture index, stored as JSON under its own key.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace kp {

class RecordFields;

struct Picture_data {
    // The English topics keep their record under "data" too; this one has a key of its own and
    // only reads "data" to adopt a record of its own shape left there by an older version.
    static constexpr const char* kKey = "data_picture";
    static constexpr const char* kLegacyKey = "data";

    std::vector<bool> is_unlock;  // true: the picture can be played
    std::vector<bool> is_color;   // true: solved at least once

    // Read through JsonRecord, entry by entry over the scene's values: an entry that does not
    // read keeps the scene's value, entries past the scene's length are kept.
    void Fields(RecordFields& fields);

    // True when `text` is an object with both of this record's keys ("is_unlock" with "is_color").
    static bool HasOwnShape(std::string_view text);

    // Out-of-range indices read false and change nothing (logged).
    bool IsUnlocked(int index) const;
    bool IsColor(int index) const;
    void Unlock(int index);
    void SetColor(int index);
};

}  // namespace kp
