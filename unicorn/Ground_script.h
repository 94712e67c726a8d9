// unicorn: the runner's clean-up area left of the screen: what the world carries into it is
// destroyed (the unicorn excepted), so the pieces of a passing segment do not pile up.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Ground_script : public Behaviour {
    KP_CLASS(Ground_script)
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace kp
