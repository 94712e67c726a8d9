// Style strings: the worn item of each wardrobe category as decimal indices joined by "/"
// ("2/0/1/0/3"). Each field is checked against the size of its category's list; a bad field
// reads as 0 (the first item) and is reported on its own, so one damaged field undresses
// nothing else. Typical use, with the attachment lists' sizes:
//     StyleString::Reading style = StyleString::Load(kKey, {horns, heads, nails, tails, wings + 2});
//     ... style.values[i] ...
//     style.values[field] = chosen;  Prefs::SetString(kKey, StyleString::Write(style.values));
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class StyleString {
public:
    struct Reading {
        bool stored = false;                // Load only: the key held a text
        std::vector<int> values;            // one per category; 0 where the field is bad
        std::vector<std::string> problems;  // one per bad field, naming it: "field 2 \"x\" is not a number"
        bool Whole() const { return problems.empty(); }
    };

    // Field i must be a decimal number below sizes[i]; fields past the categories are not read.
    static Reading Read(std::string_view text, std::span<const int> sizes);
    // Reads the text stored under key; an absent or empty key gives all zeros, silently. A text
    // with bad fields is logged in one line and left as it is until the next store.
    static Reading Load(std::string_view key, std::span<const int> sizes);
    static Reading Load(std::string_view key, std::initializer_list<int> sizes) {
        return Load(key, std::span<const int>(sizes.begin(), sizes.size()));
    }
    static std::string Write(std::span<const int> values);
};

}  // namespace kp
