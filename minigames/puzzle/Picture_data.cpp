#include "minigames/puzzle/Picture_data.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {

// One array read alone, so that a bad neighbour does not cost it.
bool ReadArray(std::string_view text, const char* name, std::vector<bool>& out) {
    return JsonRecord::ReadFields(text, [&](RecordFields& fields) { fields.Field(name, out); });
}

// Stored entries win; entries the stored array lacks keep their current (scene) value.
void Overlay(std::vector<bool>& current, const std::vector<bool>& stored) {
    if (stored.size() > current.size()) current.resize(stored.size(), false);
    for (std::size_t i = 0; i < stored.size(); ++i) current[i] = stored[i];
}

bool Get(const std::vector<bool>& flags, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= flags.size()) {
        Debug::Log(std::string("Picture_data: picture ") + std::to_string(index) + " is outside " + what +
                   "; reading it as false");
        return false;
    }
    return flags[static_cast<std::size_t>(index)];
}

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
    fields.Field("is_unlock", is_unlock);
    fields.Field("is_color", is_color);
}

bool Picture_data::ReadOver(std::string_view text) {
    bool any = false;
    for (auto [name, flags] : {std::pair{"is_unlock", &is_unlock}, std::pair{"is_color", &is_color}}) {
        std::vector<bool> stored;
        if (!ReadArray(text, name, stored)) continue;
        Overlay(*flags, stored);
        any = true;
    }
    if (!any) Debug::Log("Picture_data: the stored record has neither array; keeping the scene's values");
    return any;
}

bool Picture_data::HasOwnShape(std::string_view text) {
    const std::vector<std::string> keys = JsonRecord::Keys(text);
    auto has = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    return has("is_unlock") && has("is_color");
}

bool Picture_data::IsUnlocked(int index) const { return Get(is_unlock, index, "is_unlock"); }
bool Picture_data::IsColor(int index) const { return Get(is_color, index, "is_color"); }
void Picture_data::Unlock(int index) { Set(is_unlock, index, "is_unlock"); }
void Picture_data::SetColor(int index) { Set(is_color, index, "is_color"); }

}  // namespace kp
