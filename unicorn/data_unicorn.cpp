/*
 * Holds which wardrobe items are unlocked and reads that record from JSON. List maps a category
 * number to its vector, and the field listing, the queries and the merge all go through it.
 * ReadOver starts from a copy of the defaults, reads the text over it, then sets the starting
 * unlocks again.
 */
#include "unicorn/data_unicorn.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {

// The order must match the cases in List, since Fields pairs name c with list c. Swapping two
// names would load one category's flags into another.
constexpr const char* kNames[data_unicorn::kCategories] = {"list_horn", "list_head", "list_nail", "list_tail",
                                                           "list_wing"};

}  // namespace

void data_unicorn::Fields(RecordFields& fields) {
    for (int c = 0; c < kCategories; ++c) fields.Field(kNames[c], *List(c));
}

std::vector<bool>* data_unicorn::List(int category) {
    switch (category) {
        case 0: return &list_horn;
        case 1: return &list_head;
        case 2: return &list_nail;
        case 3: return &list_tail;
        case 4: return &list_wing;
        default: return nullptr;
    }
}

const std::vector<bool>* data_unicorn::List(int category) const {
    // The cast lets both versions share one switch. The other List changes nothing, and its
    // pointer becomes const again on return.
    return const_cast<data_unicorn*>(this)->List(category);
}

bool data_unicorn::IsUnlocked(int category, int item) const {
    const std::vector<bool>* list = List(category);
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (!list || item < 0 || static_cast<std::size_t>(item) >= list->size()) {
        Debug::Log("data_unicorn: no item " + std::to_string(item) + " in category " + std::to_string(category) +
                   "; reading it as locked");
        return false;
    }
    return (*list)[static_cast<std::size_t>(item)];
}

bool data_unicorn::Unlock(int category, int item) {
    std::vector<bool>* list = List(category);
    if (!list || item < 0 || static_cast<std::size_t>(item) >= list->size()) {
        Debug::Log("data_unicorn: no item " + std::to_string(item) + " in category " + std::to_string(category) +
                   "; nothing unlocked");
        return false;
    }
    (*list)[static_cast<std::size_t>(item)] = true;
    return true;
}

data_unicorn data_unicorn::ReadOver(std::string_view text, const data_unicorn& defaults, bool* readable) {
    data_unicorn out = defaults;
    // Entry by entry: what reads is taken, the rest keeps the start values, extra entries stay.
    const JsonRecord::Reading reading = JsonRecord::Read(text, out);
    // Must follow the read, which may have cleared flags that the defaults set.
    KeepStartUnlocks(out, defaults);
    // Reports on the text alone; flags restored above do not count as a problem.
    if (readable) *readable = reading.Whole();
    return out;
}

void data_unicorn::KeepStartUnlocks(data_unicorn& record, const data_unicorn& defaults) {
    // Items the wardrobe gives from the start stay given, whatever an older record says.
    for (int c = 0; c < kCategories; ++c) {
        // Dereferenced without a null test because c stays within the categories List knows.
        std::vector<bool>& list = *record.List(c);
        const std::vector<bool>& start = *defaults.List(c);
        // Stops at the shorter list and never clears a flag: start {true, false} over {false,
        // true, true} gives {true, true, true}.
        for (std::size_t k = 0; k < start.size() && k < list.size(); ++k)
            if (start[k]) list[k] = true;
    }
}

}  // namespace kp
