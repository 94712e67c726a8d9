/*
 * Answers whether a camera takes an object's layer and which drawing value a renderer's items
 * carry. It holds no state of its own: the once-only log rests on a flag that the calling renderer
 * owns.
 */
#include "engine/render/WorldLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/SortingLayer.h"

namespace kp {

bool WorldLayer::Visible(const Camera* camera, const GameObject& object) {
    if (!camera || object.layer < 0 || object.layer > 31) return true;  // no bit to test: never hide it
    // A mask of 5 shows layers 0 and 2; the unsigned cast keeps bit 31 an ordinary bit.
    return (static_cast<std::uint32_t>(camera->cullingMask) >> object.layer) & 1u;
}

int WorldLayer::Value(int sortingLayerID, bool& reported, const GameObject& object) {
    if (!SortingLayer::IsValid(sortingLayerID) && !reported) {
        reported = true;
        Debug::Log("unknown sorting layer id " + std::to_string(sortingLayerID) + " on " + object.Path() +
                   "; drawing in Default");
    }
    return SortingLayer::GetLayerValueFromID(sortingLayerID);
}

}  // namespace kp
