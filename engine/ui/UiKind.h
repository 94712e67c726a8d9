// ui: which UI parts a component is, answered once per concrete class.
#pragma once
#include <cstdint>

namespace kp {

class Component;

// dynamic_cast walks the whole class tree comparing names; the layout and raycast walks ask
// about every component above every element each frame, so the answer is kept per class.
namespace UiKind {
inline constexpr std::uint8_t kRectTransform = 1;
inline constexpr std::uint8_t kCanvas = 2;
inline constexpr std::uint8_t kCanvasGroup = 4;
inline constexpr std::uint8_t kGraphic = 8;

// The bits of the UI classes `c` derives from (0 for anything else). Game thread only.
std::uint8_t Of(const Component& c);
}  // namespace UiKind

}  // namespace kp
