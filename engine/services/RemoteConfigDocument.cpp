/*
 * Repairs the text, parses it and keeps the number members as doubles, leaving a note for what it
 * skips.
 */
#include "engine/services/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace kp {
namespace {
// A hostile body may hold thousands of members: the log names a few.
constexpr std::size_t kMaxNotes = 5;
constexpr std::size_t kShownKeyBytes = 64;
}  // namespace

RemoteConfigDocument RemoteConfigDocument::Parse(std::string_view body) {
    RemoteConfigDocument parsed;
    const std::string text = Utf8::Repaired(body);
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        parsed.notes.push_back("remote config: the document is not a JSON object");
        return parsed;
    }
    RemoteValues values;
    std::size_t ignored = 0;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number()) {
            values[key] = value.get<double>();
        } else if (++ignored <= kMaxNotes) {
            parsed.notes.push_back("remote config: ignored \"" + std::string(Utf8::Prefix(key, kShownKeyBytes)) +
                                   "\", not a number");
        }
    }
    // Eight ignored members give five named notes and one saying "3 more".
    if (ignored > kMaxNotes)
        parsed.notes.push_back("remote config: ignored " + std::to_string(ignored - kMaxNotes) + " more members");
    // Set only for a real object, so "{}" gives an empty map, which HttpRemoteConfig accepts as a
    // completed fetch, unlike a missing one.
    parsed.values = std::move(values);
    return parsed;
}

}  // namespace kp
