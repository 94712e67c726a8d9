/*
 * Handles a press on a dress-up item: an unlocked item is put on the princess and stored in her
 * outfit, while a locked one leads to a rewarded video that unlocks it. A single table ties a
 * category to its unlock flags, code, slots and outfit field, and the methods work from its rows.
 * A press on a locked item notes the item and code in the component before asking for the video;
 * the delayed grant reads them back, sets the flag and runs the press again. The flags belong to
 * the live Princess_Controll, which is looked up afresh at each stage.
 */
#include "minigames/dressup/Product_Dreshup.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "minigames/dressup/Princess_Controll.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"

namespace kp {
namespace {

using P = Princess_Controll;
using Type = Product_Dreshup::Type_Product;
using Flags = std::vector<bool> Data_Princess::*;

constexpr int kRewardedPosition = 1;
constexpr float kGrantDelay = 0.3f;

// Pairs a skeleton slot with the controller's table of attachment names for it, indexed by item.
// The slot text must match the skeleton's spelling exactly, down to the two spaces in "tay  phai".
struct SlotOf {
    const char* slot;
    P::Table table;
};

// What an item of each category unlocks, dresses and stores.
struct Category {
    Type type;
    Flags flags;
    int code;                   // the unlock code remembered while the video runs
    std::vector<SlotOf> slots;  // set in this order
    int field;                  // of the outfit string
};

// Built on the first call and kept until the program ends, so the row pointers handed out by the
// two lookups below stay valid. Type, code and field are separate numberings: mu is type 1, code 2
// and field 1, while da is type 16, code 1 and field 0.
const std::array<Category, 8>& Categories() {
    static const std::array<Category, 8> rows{{
        {Type::da,
         &Data_Princess::list_da,
         1,
         {{"chan", &P::chan}, {"co", &P::co}, {"Dau", &P::dau}, {"tay trai", &P::tay_trai}, {"tay  phai", &P::tayphai}},
         0},
        {Type::mu, &Data_Princess::list_mu, 2, {{"mu", &P::mu}}, 1},
        {Type::tui, &Data_Princess::list_tui, 3, {{"tui", &P::tui}}, 2},
        {Type::gangtay,
         &Data_Princess::list_gangtay,
         4,
         {{"gang tay trai", &P::gang_trai}, {"gang tay phai", &P::gang_phai}},
         3},
        {Type::toc,
         &Data_Princess::list_toc,
         5,
         {{"toc", &P::toc}, {"mat phai", &P::mat_phai}, {"mat trai", &P::mat_trai}},
         4},
        {Type::vay,
         &Data_Princess::list_vay,
         6,
         {{"vay", &P::vay}, {"co tay trai", &P::cotay_trai}, {"co tay phai", &P::cotay_phai}},
         5},
        {Type::vong, &Data_Princess::list_vong, 7, {{"vong", &P::daychuyen}}, 6},
        {Type::giay, &Data_Princess::list_giay, 8, {{"giay", &P::giay}}, 7},
    }};
    return rows;
}

// Gives null for a type without a row, which can happen because the value comes from scene data.
const Category* CategoryOf(Type type) {
    for (const Category& c : Categories())
        if (c.type == type) return &c;
    return nullptr;
}

// Searches by unlock code, not by type: 2 finds mu here, although the type numbered 2 is tui. The
// initial count_id of 0 matches no row.
const Category* CategoryWithCode(int code) {
    for (const Category& c : Categories())
        if (c.code == code) return &c;
    return nullptr;
}

// With six flags, 0 to 5 pass while -1 and 6 fail; an empty array accepts nothing.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

void PlayButtonSound() {
    if (AudioControl* audio = AudioControl::Instance.get().get()) audio->OpenSound("305_ButtonSound");
}

}  // namespace

const ClassInfo& Product_Dreshup::StaticClass() {
    using D = Product_Dreshup;
    static const ClassInfo info("Product_Dreshup", {
                                                       KP_OP(D, Load_data),
                                                       KP_OP(D, Select_use),
                                                       KP_OP(D, Unlock),
                                                       KP_OP(D, HandleSongComplete),
                                                   });
    return info;
}

void Product_Dreshup::Start() { Load_data(); }

void Product_Dreshup::Load_data() {
    P* controller = P::Instance.get().get();
    const Category* category = CategoryOf(My_Product);
    if (!controller || !category) return;
    // The arrow binds before the member pointer, so this reads list_princess.*(category->flags).
    // It is a reference to the controller's own array, not a copy.
    const std::vector<bool>& flags = controller->list_princess.*category->flags;
    if (!InRange(i, flags.size())) {
        Debug::Log("Product_Dreshup on " + gameObject()->Path() + ": item " + std::to_string(i) +
                   " is outside its unlock array");
        return;
    }
    if (Buy_obj) Buy_obj->SetActive(!flags[static_cast<std::size_t>(i)]);
}

void Product_Dreshup::Select_use() {
    PlayButtonSound();
    const Category* category = CategoryOf(My_Product);
    if (!category) return;
    P* controller = P::Instance.get().get();
    if (!controller) {
        Debug::Log("Product_Dreshup: no live Princess_Controll to dress");
        return;
    }
    const std::vector<bool>& flags = controller->list_princess.*category->flags;
    bool known = InRange(i, flags.size());
    // Checks the item against each slot's table before the first skin changes, so an item spread
    // over several slots is put on whole or not at all.
    for (const SlotOf& s : category->slots) known = known && InRange(i, (controller->*s.table).size());
    if (!known) {
        // Content out of step with its tables: nothing to dress, nothing stored.
        Debug::Log("Product_Dreshup on " + gameObject()->Path() + ": item " + std::to_string(i) +
                   " is outside its tables");
        return;
    }
    if (!flags[static_cast<std::size_t>(i)]) {
        // Both fields must be set before Unlock, because the grant finds its item through them and
        // not through My_Product and i.
        count_typer = i;
        count_id = category->code;
        Unlock();
        return;
    }
    // Reached only with the flag set; each slot takes its attachment name from its own table at
    // the same item index.
    for (const SlotOf& s : category->slots)
        controller->Update_skin((controller->*s.table)[static_cast<std::size_t>(i)], s.slot,
                                controller->princess_ani.get());
    // Item 4 of vay, for example, is stored as "4" in field 5.
    controller->Save_data(category->field, std::to_string(i));
}

void Product_Dreshup::Unlock() {
    AdManager* ads = AdManager::Instance();
    // Without a ready ad the item stays locked, and the player sees the no-internet panel if there
    // is one.
    if (!ads || !ads->IsReady()) {
        if (P* controller = P::Instance.get().get(); controller && controller->pn_nointernet)
            controller->pn_nointernet->SetActive(true);
        return;
    }
    // The button may be gone by the time the reward arrives, so the callback holds a Ref and tests
    // it before use.
    Ref<Product_Dreshup> self(this);
    // The ad service keeps the action after it runs: a repeated reward must not grant twice.
    auto spent = std::make_shared<bool>(false);
    // The shared pointer lets copies of the callback see the same spent mark; a plain captured
    // bool would be copied along with each of them.
    ads->ShowRewardVideo(
        [self, spent] {
            if (*spent) return;
            *spent = true;
            // The method is named by a string, so renaming it means changing this text too.
            if (Product_Dreshup* item = self.get()) item->Invoke("HandleSongComplete", kGrantDelay);
        },
        kRewardedPosition);
}

void Product_Dreshup::HandleSongComplete() {
    P* controller = P::Instance.get().get();
    if (!controller) {
        Debug::Log("Product_Dreshup: no live Princess_Controll to grant the item to");
        return;
    }
    // An unknown code or an index outside the array sets no flag; the check on this button's own
    // item below then decides whether to go on.
    if (const Category* category = CategoryWithCode(count_id)) {
        std::vector<bool>& flags = controller->list_princess.*category->flags;
        if (InRange(count_typer, flags.size()))
            flags[static_cast<std::size_t>(count_typer)] = true;
        else
            Debug::Log("Product_Dreshup: item " + std::to_string(count_typer) + " is outside its unlock array");
    }
    const Category* own = CategoryOf(My_Product);
    const std::vector<bool>* flags = own ? &(controller->list_princess.*own->flags) : nullptr;
    // Select_use would call Unlock for an item that is still locked. A type without a row or an
    // index out of range passes this test, but Select_use stops on those by itself.
    if (flags && InRange(i, flags->size()) && !(*flags)[static_cast<std::size_t>(i)]) {
        // Nothing was granted to this item: pressing it again here would start another video unasked.
        Debug::Log("Product_Dreshup on " + gameObject()->Path() + ": the grant (code " + std::to_string(count_id) +
                   ", item " + std::to_string(count_typer) + ") left this item locked");
        return;
    }
    // With the flag now set, this takes the dressing branch and stores the outfit, just as a press
    // on a free item does.
    Select_use();
    controller->Save_data();
    // Reads the flag again, which hides the lock badge.
    Load_data();
}

}  // namespace kp
