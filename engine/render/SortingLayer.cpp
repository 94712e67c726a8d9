/*
 * Maps sorting layer ids to names and drawing values through one constant table in which the row
 * number is the id, so moving a row changes the meaning of ids already stored in renderers.
 */
#include "engine/render/SortingLayer.h"

#include <array>

namespace kp {
namespace {
struct LayerRow {
    std::string_view name;
    int value;
};
// Index = id.
constexpr std::array<LayerRow, 5> kLayers{{
    {"Default", 0},
    {"Background", -1},
    {"Foreground", 1},
    {"Effects", 2},
    {"UI", 3},
}};
}  // namespace

bool SortingLayer::IsValid(int id) { return id >= 0 && id < int(kLayers.size()); }

int SortingLayer::NameToID(std::string_view name) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i].name == name) return int(i);
    return kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
    return IsValid(id) ? std::string(kLayers[std::size_t(id)].name) : std::string();
}

// Id 9 is not valid, so row 0 is read and gives 0; id 1 gives -1.
int SortingLayer::GetLayerValueFromID(int id) { return kLayers[std::size_t(IsValid(id) ? id : kDefaultId)].value; }

}  // namespace kp
