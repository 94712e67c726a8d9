// physics: the 32 object layers by name, and masks of layers for queries.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace kp {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`; empty for unnamed or out-of-range layers.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer for this run ("Default" is 0 and "UI" is 5 from the start).
    static void SetLayerName(int layer, std::string name);
    // True when `layer` is in `mask`; layers outside 0..31 are in no mask.
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace kp
