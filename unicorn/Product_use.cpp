/*
 * Handles the press of a wardrobe item: the item becomes the current one, then is either worn and
 * stored or offered for a rewarded video. Select_use decides between the two by asking the shop's
 * list. A locked item goes through Unlock, the video's reward and a short delay to
 * HandleSongComplete, which opens the item and runs Select_use again, this time to wear it. The
 * manager, shop and look are reached through their live instances, and a missing one ends or
 * shortens the action.
 */
#include "unicorn/Product_use.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/AdManager.h"
#include "unicorn/GameMenu_control.h"
#include "unicorn/Product_manager.h"
#include "unicorn/Shop_control.h"
#include "unicorn/StableSound.h"
#include "unicorn/Unicorn_fashion.h"

namespace kp {

const ClassInfo& Product_use::StaticClass() {
    // Unlock passes HandleSongComplete to Invoke as a string, so a rename has to change that text
    // as well as this entry.
    static const ClassInfo info("Product_use", {
                                                   KP_OP(Product_use, Select_use),
                                                   KP_OP(Product_use, Use_default),
                                                   KP_OP(Product_use, Unlock),
                                                   KP_OP(Product_use, HandleSongComplete),
                                                   KP_OP(Product_use, Load_data),
                                               });
    return info;
}

void Product_use::OnEnable() { Load_data(); }

void Product_use::BecomeCurrent() {
    Product_manager* manager = Product_manager::Instance.get().get();
    if (!manager) {
        Debug::Log("Product_use: no live Product_manager; the current item is not kept");
        return;
    }
    if (Product_use* previous = manager->Product.get(); previous && previous->Logo) previous->Logo->SetActive(true);
    manager->Product = Ref<Product_use>(this);
}

void Product_use::Select_use() {
    StableSound::Button();
    // Wing item 1 is the no-wings item: pressed as an ordinary item it would show wing entry -2.
    if (My_Product == Type_Product::Wing && i <= 1) {
        Debug::Log("Product_use: wing item " + std::to_string(i) + " is pressed as the no-wings item");
        BecomeCurrent();
        Wear(true);
        if (Unicorn_fashion* look = Unicorn_fashion::Instance.get().get()) look->Save_data(category(), "0");
        return;
    }
    BecomeCurrent();
    Shop_control* shop = Shop_control::Instance.get().get();
    if (!shop) {
        Debug::Log("Product_use: no live Shop_control; the item stays as it is");
        return;
    }
    // The list counts from 0 while i counts from 1. Tail item 4 is asked for as category 3, item
    // 3; if locked, it is kept as count_id 4 and count_typer 3, and HandleSongComplete takes the 1
    // off count_id again.
    if (!shop->list_unicorn.IsUnlocked(category(), i - 1)) {
        count_typer = i - 1;
        count_id = category() + 1;
        Unlock();
        return;
    }
    Wear(false);
    if (Unicorn_fashion* look = Unicorn_fashion::Instance.get().get())
        look->Save_data(category(), std::to_string(i - 1));
}

// Stores `str` as given and does not ask whether the item is unlocked.
void Product_use::Use_default(std::string str) {
    StableSound::Button();
    BecomeCurrent();
    if (Unicorn_fashion* look = Unicorn_fashion::Instance.get().get()) look->Save_data(category(), str);
    Wear(true);
}

// `asDefault` matters for wings only, where it hides them. The other kinds pass i - 1, but
// WearWing takes i itself: horn item 3 calls WearHorn(2), wing item 3 calls WearWing(3), and
// Select_use stores "2" for both.
void Product_use::Wear(bool asDefault) {
    Unicorn_fashion* look = Unicorn_fashion::Instance.get().get();
    if (!look) {
        Debug::Log("Product_use: no live Unicorn_fashion; nothing is worn");
        return;
    }
    switch (My_Product) {
        case Type_Product::Horn: look->WearHorn(i - 1); break;
        case Type_Product::Head: look->WearHead(i - 1); break;
        case Type_Product::Nail: look->WearNail(i - 1); break;
        case Type_Product::Tail: look->WearTail(i - 1); break;
        case Type_Product::Wing:
            if (asDefault)
                look->HideWings();
            else
                look->WearWing(i);
            break;
    }
}

void Product_use::Unlock() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsReady()) {
        GameMenu_control* hub = GameMenu_control::Instance.get().get();
        if (hub && hub->pn_nointernet)
            hub->pn_nointernet->SetActive(true);
        else
            Debug::Log("Product_use: no video and no no-video panel to show");
        return;
    }
    Ref<Product_use> self(this);
    // The flag is shared, so every copy of the action sees that the reward was used. Each call of
    // Unlock makes a new one.
    auto spent = std::make_shared<bool>(false);
    ads->ShowRewardVideo(
        [self, spent] {
            // The ad service keeps the action after it runs: one video unlocks once.
            if (*spent) return;
            *spent = true;
            if (Product_use* item = self.get()) item->Invoke("HandleSongComplete", kUnlockDelay);
        },
        kRewardedPosition);
}

void Product_use::HandleSongComplete() {
    Shop_control* shop = Shop_control::Instance.get().get();
    if (!shop) {
        Debug::Log("Product_use: no live Shop_control; the unlock is not stored");
        return;
    }
    // The unlock has to come before Select_use, which checks the lock again and would offer
    // another video for an item still locked. When Unlock returns false, nothing is worn or saved.
    if (!shop->list_unicorn.Unlock(count_id - 1, count_typer)) return;
    Select_use();
    shop->Save_data();
    Load_data();
}

void Product_use::Load_data() {
    Shop_control* shop = Shop_control::Instance.get().get();
    if (!shop) {
        Debug::Log("Product_use: no live Shop_control; the lock of item " + std::to_string(i) + " stays as it is");
        return;
    }
    if (Buy_obj) Buy_obj->SetActive(!shop->list_unicorn.IsUnlocked(category(), i - 1));
}

}  // namespace kp
