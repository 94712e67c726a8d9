// kit: the content lists a non-programmer edits (word lists, puzzle pictures, wardrobe items),
// kept as JSON next to their minigame: {"<list>": [{...}, {...}]}. Each entry is read as a JSON
// record over a copy of the defaults (the record's Fields() names its keys).
//
// A minigame embeds its lists at build time (kp_add_minigame(... LISTS words.json) gives the
// text as kp::lists::<minigame>::words in "<folder>/words.json.h"), so nothing is read from disk
// at run time.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace kp::kit {

class ContentList {
public:
    // The entries of the array `list` in `text`, in order. Malformed text or a missing list is
    // logged and gives none. A field an entry lacks, or that cannot be read (logged), keeps its
    // value from `defaults`; a broken entry still holds its place, since stored unlock flags are
    // indexed by the places. `source` names the file in the log lines.
    template <class Item>
    static std::vector<Item> Parse(std::string_view text, std::string_view list, std::string_view source,
                                   const Item& defaults = Item{}) {
        std::vector<Item> items;
        const std::vector<std::string> entries = Entries(text, list, source);
        items.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Item item = defaults;
            const JsonRecord::Reading reading = JsonRecord::Read(entries[i], item);
            if (reading.unreadable > 0) ReportEntry(source, list, i, reading.details);
            items.push_back(std::move(item));
        }
        return items;
    }

private:
    // The JSON text of each entry of the list.
    static std::vector<std::string> Entries(std::string_view text, std::string_view list, std::string_view source);
    static void ReportEntry(std::string_view source, std::string_view list, std::size_t index,
                            const std::string& details);
};

}  // namespace kp::kit
