// dressup: one item button of the dress-up: its category and index; a press dresses the
// princess, or offers a rewarded video while the item is locked.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class Product_Dreshup : public Behaviour {
    KP_CLASS(Product_Dreshup)
public:
    // Stored in scene data; any other value makes the button inert.
    enum class Type_Product : std::int32_t {
        da = 16,
        mu = 1,
        tui = 2,
        gangtay = 3,
        toc = 4,
        vay = 5,
        vong = 6,
        giay = 7
    };

    Ref<GameObject> Buy_obj;       // lock badge, shown while the item is locked
    std::int32_t i = 0;            // item index within the category
    std::int32_t count_typer = 0;  // item index remembered while a rewarded video runs
    std::int32_t count_id = 0;     // unlock code (1 to 8) remembered while a rewarded video runs
    Type_Product My_Product = Type_Product::da;

    // Shows the lock badge exactly while the item is locked.
    void Load_data();
    // The press handler.
    void Select_use();
    // Offers the rewarded video for the remembered item.
    void Unlock();
    // Grants the remembered item after the video.
    void HandleSongComplete();

    void Start() override;
};

}  // namespace kp
