/*
 * Cuts the named array of a JSON document into one text per entry, which the Parse template in the
 * header then reads into typed records.
 */
#include "kit/ContentList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace kp::kit {

std::vector<std::string> ContentList::Entries(std::string_view text, std::string_view list, std::string_view source) {
    // The false turns exceptions off: bad text gives a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const std::string where = std::string(source) + ": ";
    if (doc.is_discarded()) {
        Debug::Log(where + "not JSON; the list \"" + std::string(list) + "\" is empty");
        return {};
    }
    // A top-level value that is not an object gets end() here and so takes the same branch as an
    // absent key.
    const auto it = doc.is_object() ? doc.find(list) : doc.end();
    if (it == doc.end() || !it->is_array()) {
        Debug::Log(where + "no array \"" + std::string(list) + "\"; the list is empty");
        return {};
    }
    std::vector<std::string> entries;
    entries.reserve(it->size());
    for (const nlohmann::json& entry : *it) entries.push_back(entry.dump());
    return entries;
}

void ContentList::ReportEntry(std::string_view source, std::string_view list, std::size_t index,
                              const std::string& details) {
    Debug::Log(std::string(source) + ": entry " + std::to_string(index) + " of \"" + std::string(list) +
               "\": " + details + "; what cannot be read keeps its default");
}

}  // namespace kp::kit
