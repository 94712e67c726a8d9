/*
 * Keeps one table of layer names and turns names into layer numbers and bit masks. Lookups and
 * renames share the table behind Names(), so a rename counts from the next lookup on, while masks
 * already built hold only bits and do not follow it.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"

namespace kp {
namespace {
using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable DefaultNames() {
    NameTable t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}

NameTable& Names() {
    static RunStatic<NameTable> names{DefaultNames()};
    return names.get();
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3 at the start.
    if (name.empty()) return -1;
    const NameTable& t = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (t[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::Log("LayerMask.GetMask: no layer named \"" + std::string(n) + "\"");
            continue;
        }
        // Shifting an unsigned 1 keeps layer 31 valid. "Water" and "UI" give 16 | 32 = 48.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::Log("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace kp
