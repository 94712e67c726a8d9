#include "unicorn/Product_manager.h"

#include "unicorn/Product_use.h"

namespace kp {

RunStatic<Ref<Product_manager>> Product_manager::Instance;

const ClassInfo& Product_manager::StaticClass() {
    static const ClassInfo info("Product_manager");
    return info;
}

// Published from creation too: an item's press may come before the holder was ever shown.
void Product_manager::Awake() { Instance = Ref<Product_manager>(this); }
void Product_manager::OnEnable() { Instance = Ref<Product_manager>(this); }

void Product_manager::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Product_manager>();
}

}  // namespace kp
