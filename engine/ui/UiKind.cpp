/*
 * Works out which UI base classes a component has and remembers the answer by concrete class, so
 * the four casts run once per class.
 */
#include "engine/ui/UiKind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace kp::UiKind {

std::uint8_t Of(const Component& c) {
    // Keyed by the class's type_info: a class's bases never change while the program runs.
    static std::unordered_map<const std::type_info*, std::uint8_t> known;
    // Through a reference to a polymorphic object, typeid gives the runtime class, not Component.
    const std::type_info* type = &typeid(c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    std::uint8_t bits = 0;
    if (dynamic_cast<const RectTransform*>(&c)) bits |= kRectTransform;
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= kCanvasGroup;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    // A 0 is stored too, so non-UI classes also skip the casts next time.
    known.emplace(type, bits);
    return bits;
}

}  // namespace kp::UiKind
