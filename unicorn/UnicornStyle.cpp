/*
 * Reads, checks and writes the style string in Prefs. Load turns the text into indexes that fit
 * the caller's lists, Store writes back an index array the caller keeps, and Parse judges a single
 * value given as text. The one state held here is the set of texts already reported; the style
 * itself is read from Prefs at each call.
 */
#include "unicorn/UnicornStyle.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StyleString.h"

namespace kp {
namespace {

RunStatic<std::set<std::string>> g_reported;

}  // namespace

std::vector<std::string> UnicornStyle::Split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        out.emplace_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

std::vector<std::string> UnicornStyle::ReadStored() { return Split(Prefs::GetString(kKey)); }

std::vector<int> UnicornStyle::Load(std::initializer_list<int> sizes, const char* who) {
    const std::string text = Prefs::GetString(kKey);
    const StyleString::Reading reading = StyleString::Read(text, std::span<const int>(sizes.begin(), sizes.size()));
    // The key joins the text and the caller, so two callers each report the same bad text once,
    // and a different bad text is reported anew.
    if (!reading.Whole() && g_reported.get().insert(text + "\n" + who).second) {
        std::string line = std::string(who) + ": unicorn style \"" + text + "\":";
        for (std::size_t i = 0; i < reading.problems.size(); ++i) line += (i ? "; " : " ") + reading.problems[i];
        Debug::Log(line + "; those fields wear the first item (no wings)");
    }
    return reading.values;
}

bool UnicornStyle::Store(std::vector<int>& values, int field, int value) {
    if (field < 0 || field >= kFields || value < 0) {
        Debug::Log("unicorn style: no field " + std::to_string(field) + " or no item " + std::to_string(value) +
                   "; nothing stored");
        return false;
    }
    // Without the padding the span below could reach past the vector. Entries beyond the fifth are
    // not written.
    if (values.size() < static_cast<std::size_t>(kFields)) values.resize(kFields, 0);
    values[static_cast<std::size_t>(field)] = value;
    Prefs::SetString(kKey, StyleString::Write(std::span<const int>(values.data(), kFields)));
    return true;
}

bool UnicornStyle::Parse(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The sign test also refuses "-0", which from_chars reads as 0, and ptr == end refuses "3a".
    // After a false return, value may still have been changed.
    return !text.empty() && text[0] != '-' && ec == std::errc() && ptr == end && value >= 0;
}

}  // namespace kp
