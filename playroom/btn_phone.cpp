/*
 * Keeps the key's own object from Start on, for ani_false to switch its animator off by way of
 * Looks.
 */
#include "playroom/btn_phone.h"

#include "engine/core/GameObject.h"
#include "playroom/Looks.h"

namespace kp {

const ClassInfo& btn_phone::StaticClass() {
    static const ClassInfo info("btn_phone", {KP_OP(btn_phone, ani_false)});
    return info;
}

void btn_phone::Start() { ani = Ref<GameObject>(gameObject()); }

void btn_phone::ani_false() { Looks::SetAnimatorEnabled(ani.get(), false); }

}  // namespace kp
