// unicorn: the style string under "Key_StyleUnicorn": one decimal item index per category
// (horn, head, nail, tail, wing) joined by "/". The stable, the feeding head and the runner
// read it through here, so a bad stored value is judged the same way everywhere.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class UnicornStyle {
public:
    static constexpr const char* kKey = "Key_StyleUnicorn";
    static constexpr const char* kDefault = "0/0/0/0/0";
    static constexpr int kFields = 5;
    enum Field { Horn = 0, Head = 1, Nail = 2, Tail = 3, Wing = 4 };

    // The stored text split at "/" (no field dropped, so "1//2" has an empty middle field).
    static std::vector<std::string> Split(std::string_view text);
    static std::vector<std::string> ReadStored();

    // Field `field` as a non-negative decimal integer; empty when missing, not a number,
    // negative or past the 32-bit range.
    static std::optional<int> Value(const std::vector<std::string>& styles, int field);
    // The entry of a list of `size` entries that field `field` picks: the value when it is
    // inside the list, else 0 (an empty list gives -1). A bad value is logged once per run and
    // stored text, naming `what`.
    static int Entry(const std::vector<std::string>& styles, int field, std::size_t size, const char* what);

    // The five fields joined by "/"; a missing or unreadable field is written as 0.
    static std::string Join(const std::vector<std::string>& styles);
    // Sets field `field` (0..4) of `styles` to `value` (padding it to five fields) and stores
    // the joined text. False (logged) for a field outside 0..4: nothing is stored.
    static bool Store(std::vector<std::string>& styles, int field, const std::string& value);

    // Logs `message` once per run for the same text.
    static void ReportOnce(const std::string& text, const std::string& message);
};

}  // namespace kp
