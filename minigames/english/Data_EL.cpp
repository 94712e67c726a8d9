/*
 * Reads, recognises and edits the record of unlocked English topics. One table of keys and member
 * pointers drives both the field listing and the shape test, so the two agree on the key names.
 * The unlock methods check the topic index first and answer a bad one with false and a log line.
 */
#include "minigames/english/Data_EL.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {

using Array = std::vector<bool> Data_EL::*;
struct FieldName {
    const char* key;
    Array member;
};
// In the order the record lists them: the stored JSON keeps it.
constexpr std::array<FieldName, 6> kFields{{
    {"is_unlock", &Data_EL::is_unlock},
    {"is_fruitdone", &Data_EL::is_fruitdone},
    {"is_fitmentdone", &Data_EL::is_fitmentdone},
    {"is_animalsdone", &Data_EL::is_animalsdone},
    {"is_fooddone", &Data_EL::is_fooddone},
    {"is_personaldone", &Data_EL::is_personaldone},
}};

// Keys of the picture puzzle's record, which once shared the stored key with this one.
constexpr std::array<const char*, 1> kForeignKeys{{"is_color"}};

}  // namespace

void Data_EL::Fields(RecordFields& fields) {
    for (const FieldName& f : kFields) fields.Field(f.key, this->*f.member);
}

Data_EL Data_EL::Read(std::string_view text, const Data_EL& defaults) {
    Data_EL out = defaults;
    // An incomplete reading is logged but still returned, with the defaults filling the gaps.
    if (const JsonRecord::Reading reading = JsonRecord::Read(text, out); !reading.Whole())
        Debug::Log("Data_EL: " + reading.details + "; those entries keep the scene's start values");
    return out;
}

bool Data_EL::IsOwnShape(std::string_view text) {
    const std::vector<std::string> keys = JsonRecord::Keys(text);
    auto has = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    // Relies on is_unlock being the first row; the search at the end starts from the second row to
    // cover just the "done" arrays.
    if (!has(kFields[0].key)) return false;
    // A foreign key rejects the record even beside the right ones: is_unlock with is_fooddone
    // passes, but adding is_color makes it fail.
    for (const char* foreign : kForeignKeys)
        if (has(foreign)) return false;
    return std::any_of(kFields.begin() + 1, kFields.end(), [&](const FieldName& f) { return has(f.key); });
}

bool Data_EL::IsUnlocked(int topic) const {
    if (topic < 0 || static_cast<std::size_t>(topic) >= is_unlock.size()) {
        Debug::Log("Data_EL: topic " + std::to_string(topic) + " is outside the record; reading it as locked");
        return false;
    }
    return is_unlock[static_cast<std::size_t>(topic)];
}

bool Data_EL::Unlock(int topic) {
    if (topic < 0 || static_cast<std::size_t>(topic) >= is_unlock.size()) {
        Debug::Log("Data_EL: topic " + std::to_string(topic) + " is outside the record; nothing unlocked");
        return false;
    }
    // Changes the record in memory only, so storing it is up to the caller. A topic that was
    // already unlocked also returns true.
    is_unlock[static_cast<std::size_t>(topic)] = true;
    return true;
}

}  // namespace kp
