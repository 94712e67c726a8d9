#include "unicorn/Ground_script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace kp {

const ClassInfo& Ground_script::StaticClass() {
    static const ClassInfo info("Ground_script");
    return info;
}

void Ground_script::OnTriggerEnter2D(Collider2D& other) {
    GameObject* g = other.gameObject();
    // Destroying the unicorn would leave the run without its player for good.
    if (g->tag == "Player") {
        Debug::Log("Ground_script: the unicorn reached the clean-up area; it stays");
        return;
    }
    Destroy(g);
}

}  // namespace kp
