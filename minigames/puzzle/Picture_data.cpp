/*
 * Keeps the unlocked and solved flags of the pictures behind range checks and names them for the
 * stored record.
 */
#include "minigames/puzzle/Picture_data.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {

// With three flags, index 2 is read and index 3 gives false, so a picture beyond the list counts
// as locked or unsolved.
bool Get(const std::vector<bool>& flags, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= flags.size()) {
        Debug::Log(std::string("Picture_data: picture ") + std::to_string(index) + " is outside " + what +
                   "; reading it as false");
        return false;
    }
    return flags[static_cast<std::size_t>(index)];
}

// Only ever turns a flag on, and never grows the list: setting index 3 of three flags is logged
// and dropped.
void Set(std::vector<bool>& flags, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= flags.size()) {
        Debug::Log(std::string("Picture_data: picture ") + std::to_string(index) + " is outside " + what +
                   "; nothing set");
        return;
    }
    flags[static_cast<std::size_t>(index)] = true;
}

}  // namespace

void Picture_data::Fields(RecordFields& fields) {
    // HasOwnShape looks for these same two names, so a renamed field must change there too.
    fields.Field("is_unlock", is_unlock);
    fields.Field("is_color", is_color);
}

bool Picture_data::HasOwnShape(std::string_view text) {
    const std::vector<std::string> keys = JsonRecord::Keys(text);
    auto has = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    // Both are required; a text with just one is not taken for this record.
    return has("is_unlock") && has("is_color");
}

bool Picture_data::IsUnlocked(int index) const { return Get(is_unlock, index, "is_unlock"); }
bool Picture_data::IsColor(int index) const { return Get(is_color, index, "is_color"); }
void Picture_data::Unlock(int index) { Set(is_unlock, index, "is_unlock"); }
void Picture_data::SetColor(int index) { Set(is_color, index, "is_color"); }

}  // namespace kp
