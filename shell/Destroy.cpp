/*
 * Destroys the owning game object from the component's OnDestroy hook.
 */
#include "shell/Destroy.h"

#include "engine/core/GameObject.h"

namespace kp {

const ClassInfo& Destroy::StaticClass() {
    static const ClassInfo info("Destroy");
    return info;
}

// Inside this class the bare name Destroy means the class itself, hence the Object:: qualifier.
void Destroy::OnDestroy() { Object::Destroy(gameObject()); }

}  // namespace kp
