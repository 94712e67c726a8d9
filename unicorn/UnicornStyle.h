// unicorn: the style string under "Key_StyleUnicorn": one decimal item index per category
// (horn, head, nail, tail, wing) joined by "/". The stable, the feeding head and the runner
// read it through here (over the engine's style-string reader), so a bad stored value is judged
// the same way everywhere and reported once a run.
#pragma once
#include <initializer_list>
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

    // The stored style against the sizes of the first lists (field i must be below sizes[i]):
    // one value per size, 0 where the field is missing, not a number or past its list. A bad
    // text is logged once a run, naming `who`, and stays stored as it is.
    static std::vector<int> Load(std::initializer_list<int> sizes, const char* who);
    // Sets field `field` (0..4) to `value` in `values` (padded with 0 to five fields) and
    // stores the five fields. False (logged) for a field outside 0..4 or a negative value:
    // nothing is stored.
    static bool Store(std::vector<int>& values, int field, int value);
    // A style value given as text, as the default items carry it; false for a bad one.
    static bool Parse(std::string_view text, int& value);
};

}  // namespace kp
