// shell: takes its whole object along when the component itself is destroyed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Destroy : public Behaviour {
    KP_CLASS(Destroy)
public:
    void OnDestroy() override;
};

}  // namespace kp
