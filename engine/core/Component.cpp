/*
 * Answers for components that may not be attached: without a game object, the transform is null
 * and the name is empty.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"

namespace kp {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, because the function returns a reference.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

const ClassInfo& Component::Class() const {
    static const ClassInfo plain("Component");
    return plain;
}

}  // namespace kp
