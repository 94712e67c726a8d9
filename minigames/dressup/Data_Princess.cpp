#include "minigames/dressup/Data_Princess.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {

struct NamedList {
    const char* name;
    std::vector<bool> Data_Princess::*list;
};

// The JSON keys in record order.
constexpr std::array<NamedList, 8> kLists{{
    {"list_da", &Data_Princess::list_da},
    {"list_mu", &Data_Princess::list_mu},
    {"list_tui", &Data_Princess::list_tui},
    {"list_gangtay", &Data_Princess::list_gangtay},
    {"list_toc", &Data_Princess::list_toc},
    {"list_vay", &Data_Princess::list_vay},
    {"list_vong", &Data_Princess::list_vong},
    {"list_giay", &Data_Princess::list_giay},
}};

}  // namespace

void Data_Princess::Fields(RecordFields& fields) {
    for (const NamedList& l : kLists) fields.Field(l.name, this->*l.list);
}

Data_Princess Data_Princess::Read(std::string_view text, const Data_Princess& defaults) {
    Data_Princess out = defaults;
    if (!JsonRecord::ReadFields(text, [](RecordFields&) {})) {
        Debug::Log("Data_Princess: the stored record is not a JSON object; using the scene's start values");
        return out;
    }
    for (const NamedList& l : kLists) {
        // One field at a time, so that one unreadable array costs only its own category.
        std::vector<bool> stored;
        if (!JsonRecord::ReadFields(text, [&](RecordFields& f) { f.Field(l.name, stored); })) {
            Debug::Log(std::string("Data_Princess: ") + l.name + " is unreadable; using the scene's start values");
            continue;
        }
        const std::vector<bool>& start = defaults.*l.list;
        if (stored.size() < start.size()) {
            Debug::Log(std::string("Data_Princess: ") + l.name + " holds " + std::to_string(stored.size()) +
                       " entries; the rest take the scene's start values");
            stored.insert(stored.end(), start.begin() + static_cast<std::ptrdiff_t>(stored.size()), start.end());
        }
        out.*l.list = std::move(stored);
    }
    return out;
}

}  // namespace kp
