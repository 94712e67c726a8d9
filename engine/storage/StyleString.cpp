/*
 * Turns a stored text of slash-separated indices into one checked int per list, and back again.
 * Load fetches the text through Prefs, hands it to Read and logs what Read found wrong. Read
 * splits the text and passes each field to Check, which either yields the index or says why not.
 */
#include "engine/storage/StyleString.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/storage/Prefs.h"

namespace kp {
namespace {

constexpr std::size_t kShownFieldBytes = 24;
constexpr std::size_t kShownTextBytes = 120;

// The dots go inside the closing quote only when Prefix returned less than the whole field.
std::string Shown(std::string_view field, std::size_t maxBytes = kShownFieldBytes) {
    const std::string_view shown = Utf8::Prefix(field, maxBytes);
    // Built by appending: GCC 12 at -O3 reports a false -Wrestrict on "\"" + std::string.
    std::string quoted(1, '"');
    return quoted.append(shown).append(shown.size() < field.size() ? "...\"" : "\"");
}

// Empty when the field is an index into a list of `size` entries, else why not.
std::string Check(std::string_view field, int size, int& value) {
    if (field.empty()) return "is empty";
    // from_chars would accept a leading minus, so this loop is what keeps "-1" from passing as
    // below size.
    for (const char c : field) {
        if (c < '0' || c > '9') return "is not a number";
    }
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // A number too large for int ends up here too, with the same message as an index past the
    // list.
    if (error != std::errc{} || end != field.data() + field.size() || value >= size)
        return "is past the " + std::to_string(size) + " items of its list";
    return {};
}

}  // namespace

StyleString::Reading StyleString::Read(std::string_view text, std::span<const int> sizes) {
    Reading reading;
    reading.values.assign(sizes.size(), 0);
    std::size_t start = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // After the last field start is one past the end of the text, which tells a missing field
        // from an empty one. With three sizes, "2/0" moves start through 0, 2 and 4, past its size
        // of 3, so field 2 is missing; "2/0/" has size 4, so field 2 is there but empty.
        if (start > text.size()) {
            reading.problems.push_back("field " + std::to_string(i) + " is missing");
            continue;
        }
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
        const std::string_view field = text.substr(start, end - start);
        start = end + 1;
        int value = 0;
        if (std::string why = Check(field, sizes[i], value); !why.empty()) {
            reading.problems.push_back("field " + std::to_string(i) + " " + Shown(field) + " " + why);
        } else {
            reading.values[i] = value;
        }
    }
    return reading;
}

StyleString::Reading StyleString::Load(std::string_view key, std::span<const int> sizes) {
    const std::string text = Prefs::GetString(key);
    if (text.empty()) return Reading{false, std::vector<int>(sizes.size(), 0), {}};
    Reading reading = Read(text, sizes);
    reading.stored = true;
    if (!reading.Whole()) {
        std::string line = "style string \"" + std::string(key) + "\" " + Shown(text, kShownTextBytes) + ":";
        for (std::size_t i = 0; i < reading.problems.size(); ++i) line += (i ? "; " : " ") + reading.problems[i];
        Debug::Log(line + "; those fields wear item 0");
    }
    return reading;
}

// An empty span gives an empty text, which Load treats as nothing stored.
std::string StyleString::Write(std::span<const int> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += '/';
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace kp
