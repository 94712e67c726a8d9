/*
 * Each enable goes straight to the live MenuDemoControl's set_rate; with none live, enabling does
 * nothing.
 */
#include "shell/Menu_PrincessBaby.h"

#include "shell/MenuDemoControl.h"

namespace kp {

const ClassInfo& Menu_PrincessBaby::StaticClass() {
    static const ClassInfo info("Menu_PrincessBaby");
    return info;
}

void Menu_PrincessBaby::OnEnable() {
    if (MenuDemoControl* menu = MenuDemoControl::Instance.get().get()) menu->set_rate();
}

}  // namespace kp
