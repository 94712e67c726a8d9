#pragma once
#include <string>
#include <string_view>

namespace kp {

// The sorting layers of the game, by id. A layer's value orders drawing: lower values draw
// first, so "Background" sits under "Default" although its id is larger.
//
//   id  name          value
//   0   "Default"      0
//   1   "Background"  -1
//   2   "Foreground"   1
//   3   "Effects"      2
//   4   "UI"           3
class SortingLayer {
public:
    static constexpr int kDefaultId = 0;
    static bool IsValid(int id);
    // Unknown names give the default layer's id.
    static int NameToID(std::string_view name);
    // Unknown ids give "".
    static std::string IDToName(int id);
    // The drawing value of a layer; the default layer's value for an unknown id.
    static int GetLayerValueFromID(int id);
};

}  // namespace kp
