// unicorn: one wardrobe item button: puts its item on the unicorn and stores the choice, or,
// while the item is locked, offers the rewarded video that unlocks it for good.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class Product_use : public Behaviour {
    KP_CLASS(Product_use)
public:
    enum class Type_Product { Horn = 0, Head = 1, Nail = 2, Tail = 3, Wing = 4 };
    // The rewarded position of a wardrobe unlock.
    static constexpr int kRewardedPosition = 3;
    // Seconds between the ad service's reward action and the unlock.
    static constexpr float kUnlockDelay = 0.3f;

    Ref<GameObject> Buy_obj;  // lock overlay, shown while the item is locked
    Ref<GameObject> Logo;     // the button's mark, shown again when another item becomes current
    int i = 1;                // the item's 1-based number in its category
    int count_typer = 0;      // pending unlock: 0-based item number
    int count_id = 0;         // pending unlock: category + 1
    Type_Product My_Product = Type_Product::Horn;

    void Select_use();
    // The press of a category's default item; `str` is the style value it stores.
    void Use_default(std::string str);
    void Unlock();
    void HandleSongComplete();
    // Shows the lock overlay while the item is locked.
    void Load_data();

    void OnEnable() override;

private:
    int category() const { return static_cast<int>(My_Product); }
    void BecomeCurrent();
    void Wear(bool asDefault);
};

}  // namespace kp
