/*
 * Guards and fills a list of unlock flags. IsUnlocked and Unlock check the index before touching
 * the vector, and PadFrom lengthens a short list so that later lookups fall inside it.
 */
#include "shell/Data_minigame.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/RecordFields.h"

namespace kp {

// The name "unlock" is part of the stored form, so renaming it would leave existing saves unread.
void Data_minigame::Fields(RecordFields& fields) { fields.Field("unlock", unlock); }

bool Data_minigame::IsUnlocked(int index) const {
    // Negative indices are caught too, so the -1 that a row without a lock carries reads as
    // locked.
    if (index < 0 || static_cast<std::size_t>(index) >= unlock.size()) {
        Debug::Log("Data_minigame: lock index " + std::to_string(index) +
                   " is outside the record; reading it as locked");
        return false;
    }
    return unlock[static_cast<std::size_t>(index)];
}

void Data_minigame::Unlock(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= unlock.size()) {
        Debug::Log("Data_minigame: lock index " + std::to_string(index) + " is outside the record; nothing unlocked");
        return;
    }
    unlock[static_cast<std::size_t>(index)] = true;
}

Data_minigame Data_minigame::Start() { return Data_minigame{{true, false, false, false, false, true, false}}; }

// With 5 entries and the Start values as defaults, wanted is 7 and entries 5 and 6 are added as
// true and false.
bool Data_minigame::PadFrom(const Data_minigame& defaults) {
    const std::size_t wanted = std::max(kMinimumLength, defaults.unlock.size());
    if (unlock.size() >= wanted) return false;
    Debug::Log("Data_minigame: the record holds " + std::to_string(unlock.size()) + " entries; padding to " +
               std::to_string(wanted) + " with the start values");
    for (std::size_t i = unlock.size(); i < wanted; ++i)
        unlock.push_back(i < defaults.unlock.size() && defaults.unlock[i]);
    return true;
}

}  // namespace kp
