// unicorn: the wardrobe's current item, the item button pressed last.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class Product_use;

class Product_manager : public Behaviour {
    KP_CLASS(Product_manager)
public:
    // Set each time it becomes active.
    static RunStatic<Ref<Product_manager>> Instance;

    Ref<Product_use> Product;  // empty at first

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace kp
