/*
 * Shows one category panel at a time and keeps the unlock record behind the panels. Enabling the
 * controller loads the stored record over the start values and opens panel 1. Show_Listpr then
 * swaps panels and notes the open one in i, which Back uses to hide it again before the chooser
 * takes over. Unlocks reach storage by two separate routes: Save_data writes the whole
 * list_unicorn as one text, while the Update_ methods each set a single numbered flag and leave
 * list_unicorn alone.
 */
#include "unicorn/Shop_control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "unicorn/Product_manager.h"
#include "unicorn/Product_use.h"
#include "unicorn/StableSound.h"
#include "unicorn/Unicorn_fashion.h"

namespace kp {

RunStatic<Ref<Shop_control>> Shop_control::Instance;

const ClassInfo& Shop_control::StaticClass() {
    using S = Shop_control;
    static const ClassInfo info("Shop_control", {
                                                    KP_OP(S, Show_Listpr),
                                                    KP_OP(S, Back),
                                                    KP_OP(S, Load_data),
                                                    KP_OP(S, Save_data),
                                                    KP_OP(S, Set_active),
                                                    KP_OP(S, Update_Horn),
                                                    KP_OP(S, Update_Head),
                                                    KP_OP(S, Update_Nail),
                                                    KP_OP(S, Update_Tail),
                                                    KP_OP(S, Update_Wing),
                                                });
    return info;
}

// Published from creation on: the item buttons read it when their panel first shows, which
// is while this controller becomes active.
void Shop_control::Awake() { Instance = Ref<Shop_control>(this); }

void Shop_control::Start() { Instance = Ref<Shop_control>(this); }

void Shop_control::OnDestroy() {
    // Clears the reference only while it still points here, so a controller published later is not
    // wiped by the end of an earlier one.
    if (Instance.get().get() == this) Instance = Ref<Shop_control>();
}

void Shop_control::OnEnable() { Load_data(); }

void Shop_control::Load_data() {
    // The start record is copied once, because list_unicorn is overwritten below; on a second
    // enable it would already hold the player's record and could no longer serve as the defaults.
    if (!haveStart_) {
        start_ = list_unicorn;
        haveStart_ = true;
    }
    // Read over the start record; a text that does not read whole is kept aside by the
    // reader before the next unlock rewrites it, so nothing stored is lost.
    data_unicorn record = start_;
    // With nothing stored, list_unicorn stays as it is, so a first run keeps the start record.
    if (JsonRecord::Load(data_unicorn::kKey, record).stored) {
        data_unicorn::KeepStartUnlocks(record, start_);
        list_unicorn = std::move(record);
    }
    Show_Listpr(1);
}

void Shop_control::Save_data() { Prefs::SetString(data_unicorn::kKey, JsonRecord::Write(list_unicorn)); }

void Shop_control::Set_active(int index) {
    // An index outside the list matches no panel and so hides them all; empty entries are skipped.
    for (std::size_t k = 0; k < List_Product.size(); ++k)
        if (List_Product[k]) List_Product[k]->SetActive(static_cast<int>(k) == index);
}

void Shop_control::Show_Listpr(int index) {
    StableSound::Button();
    // The index counts from 1 here and from 0 in the list: Show_Listpr(3) shows List_Product[2]
    // and sets i to 2. A number out of range leaves the open panel and i untouched.
    if (index < 1 || index > static_cast<int>(List_Product.size())) {
        Debug::Log("Shop_control: no category panel " + std::to_string(index));
        return;
    }
    Set_active(index - 1);
    i = index - 1;
}

void Shop_control::Back() {
    StableSound::Button();
    if (Products) Products->SetActive(true);
    if (i >= 0 && static_cast<std::size_t>(i) < List_Product.size() && List_Product[i])
        List_Product[i]->SetActive(false);
    if (Unicorn_fashion* look = Unicorn_fashion::Instance.get().get()) look->Update_Skin();
    if (Product_manager* manager = Product_manager::Instance.get().get())
        if (Product_use* current = manager->Product.get(); current && current->Logo) current->Logo->SetActive(true);
}

// The item number becomes part of the key: Update_Horn(2) sets "Key_Horn_2" to 1. Repeating it
// changes nothing.
void Shop_control::Update_Horn(int k) { Prefs::SetInt(Key_Horn + std::to_string(k), 1); }
void Shop_control::Update_Head(int k) { Prefs::SetInt(Key_Head + std::to_string(k), 1); }
void Shop_control::Update_Nail(int k) { Prefs::SetInt(Key_Nail + std::to_string(k), 1); }
void Shop_control::Update_Tail(int k) { Prefs::SetInt(Key_Tail + std::to_string(k), 1); }
void Shop_control::Update_Wing(int k) { Prefs::SetInt(Key_Wing + std::to_string(k), 1); }

}  // namespace kp
