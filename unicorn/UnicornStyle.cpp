#include "unicorn/UnicornStyle.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "engine/storage/Prefs.h"

namespace kp {
namespace {

RunStatic<std::set<std::string>> g_reported;

std::string Joined(const std::vector<std::string>& styles) {
    std::string out;
    for (std::size_t k = 0; k < styles.size(); ++k) out += (k ? "/" : "") + styles[k];
    return out;
}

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

std::optional<int> UnicornStyle::Value(const std::vector<std::string>& styles, int field) {
    if (field < 0 || static_cast<std::size_t>(field) >= styles.size()) return std::nullopt;
    const std::string& s = styles[static_cast<std::size_t>(field)];
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end || value < 0 || s[0] == '-' || s[0] == '+') return std::nullopt;
    return value;
}

int UnicornStyle::Entry(const std::vector<std::string>& styles, int field, std::size_t size, const char* what) {
    const std::optional<int> v = Value(styles, field);
    if (v && static_cast<std::size_t>(*v) < size) return *v;
    const std::string text = Joined(styles);
    if (!v)
        ReportOnce(text, "unicorn style \"" + text + "\": field " + std::to_string(field) +
                             " is not an item number; " + what + " shows its first item");
    else
        ReportOnce(text, "unicorn style \"" + text + "\": " + what + " has no item " + std::to_string(*v) +
                             "; it shows its first item");
    return size ? 0 : -1;
}

std::string UnicornStyle::Join(const std::vector<std::string>& styles) {
    std::string out;
    for (int k = 0; k < kFields; ++k) {
        const std::optional<int> v = Value(styles, k);
        out += (k ? "/" : "") + (v ? std::to_string(*v) : std::string("0"));
    }
    return out;
}

bool UnicornStyle::Store(std::vector<std::string>& styles, int field, const std::string& value) {
    if (field < 0 || field >= kFields) {
        Debug::Log("unicorn style: no field " + std::to_string(field) + "; nothing stored");
        return false;
    }
    if (styles.size() < static_cast<std::size_t>(kFields)) styles.resize(kFields, "0");
    styles[static_cast<std::size_t>(field)] = value;
    Prefs::SetString(kKey, Join(styles));
    return true;
}

void UnicornStyle::ReportOnce(const std::string& text, const std::string& message) {
    if (g_reported.get().insert(text + "\n" + message).second) Debug::Log(message);
}

}  // namespace kp
