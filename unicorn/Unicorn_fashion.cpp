/*
 * Draws the stable unicorn from the stored style and stores a newly picked item. A redraw reads
 * the style into values_, hides the wings, then puts on an item per category, handing attachment
 * names to SkinSlot and switching wing objects on by index. Save_data changes one field of values_
 * and writes all five back without drawing the new item, so wearing it is a separate call.
 */
#include "unicorn/Unicorn_fashion.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "unicorn/SkinSlot.h"
#include "unicorn/UnicornStyle.h"

namespace kp {
namespace {

constexpr const char* kWho = "Unicorn_fashion";
constexpr const char* kHooves[] = {"n1", "n2", "n3", "n4"};
// The two looks of the skeletal wings, wing items 2 and 3.
constexpr const char* kWingLooks[] = {"w1", "w2"};

int Size(const std::vector<std::string>& list) { return static_cast<int>(list.size()); }

}  // namespace

RunStatic<Ref<Unicorn_fashion>> Unicorn_fashion::Instance;

const ClassInfo& Unicorn_fashion::StaticClass() {
    using U = Unicorn_fashion;
    // The casts choose the overload behind each entry, since both are listed under one name. The
    // overload taking a SkeletonAnimation is not listed.
    static const ClassInfo info(
        "Unicorn_fashion",
        {
            Op("Update_Skin", static_cast<void (U::*)()>(&U::Update_Skin)),
            Op("Update_Skin", static_cast<void (U::*)(std::string, std::string, GameObject*)>(&U::Update_Skin)),
            KP_OP(U, Save_data),
        });
    return info;
}

void Unicorn_fashion::Awake() { Instance = Ref<Unicorn_fashion>(this); }

void Unicorn_fashion::Start() {
    Instance = Ref<Unicorn_fashion>(this);
    // The default goes in before the first redraw, so that Update_Skin has five fields to read.
    if (Prefs::GetString(Key_StyleUnicorn).empty()) Prefs::SetString(Key_StyleUnicorn, UnicornStyle::kDefault);
    Update_Skin();
}

void Unicorn_fashion::OnDestroy() {
    // Another instance may have registered itself by now, and its reference must stay.
    if (Instance.get().get() == this) Instance = Ref<Unicorn_fashion>();
}

void Unicorn_fashion::Update_Skin() {
    Styles = UnicornStyle::ReadStored();
    // Wing values: 0 none, 1 and 2 the two looks of the skeletal wings, then entry v-2.
    const int wings = static_cast<int>(Wing_anim.size()) + 2;
    // One head value indexes both Hairs and Heads, so the shorter list sets the limit: with 5
    // hairs and 4 heads, a stored 4 is read as 0. With 4 wing objects the wing limit is 6, and the
    // highest value, 5, shows entry 3.
    values_ = UnicornStyle::Load(
        {Size(Horns), Size(Hairs.size() < Heads.size() ? Hairs : Heads), Size(Nails), Size(Tails), wings}, kWho);
    // Hides every wing object, not just the one in Wing_index, because an object may be active
    // before the first redraw has set that index.
    HideWings();
    const int wing = values_[UnicornStyle::Wing];
    // WearWing counts from 1 and the stored value from 0, hence the + 1: value 1 becomes item 2,
    // which is look "w1" on entry 0.
    if (wing == 1 || wing == 2)
        WearWing(wing + 1);
    else if (wing >= 3)
        ShowWing(wing - 2);
    WearHorn(values_[UnicornStyle::Horn]);
    WearHead(values_[UnicornStyle::Head]);
    WearTail(values_[UnicornStyle::Tail]);
    WearNail(values_[UnicornStyle::Nail]);
}

void Unicorn_fashion::Update_Skin(std::string str, std::string slot, GameObject* ske) {
    Update_Skin(str, slot, ske ? ske->GetComponent<SkeletonAnimation>() : nullptr);
}

void Unicorn_fashion::Update_Skin(const std::string& str, const std::string& slot, SkeletonAnimation* ske) {
    SkinSlot::Update(ske, slot, str, kWho);
}

void Unicorn_fashion::Save_data(int index, std::string str) {
    int value = 0;
    if (!UnicornStyle::Parse(str, value)) {
        Debug::Log("Unicorn_fashion: style value \"" + str + "\" is not an item number; storing 0");
        // Parse can leave a negative number behind when it fails, and Store would refuse it.
        value = 0;
    }
    if (values_.empty()) Update_Skin();  // a save before any redraw keeps the other fields
    // Store writes the whole of values_, so fields that were read as 0 because they were bad are
    // now stored as 0 too.
    UnicornStyle::Store(values_, index, value);
    Styles = UnicornStyle::ReadStored();
}

void Unicorn_fashion::WearHorn(int item) {
    if (const std::string* a = SkinSlot::At(Horns, item, "Horns")) Update_Skin(*a, "h1", Ske_anim.get());
}

void Unicorn_fashion::WearHead(int item) {
    if (const std::string* a = SkinSlot::At(Hairs, item, "Hairs")) Update_Skin(*a, "t1", Ske_anim_Head.get());
    if (const std::string* a = SkinSlot::At(Heads, item, "Heads")) Update_Skin(*a, "b1", Ske_anim_Head.get());
}

void Unicorn_fashion::WearNail(int item) {
    if (const std::string* a = SkinSlot::At(Nails, item, "Nails"))
        for (const char* slot : kHooves) Update_Skin(*a, slot, Ske_anim.get());
}

void Unicorn_fashion::WearTail(int item) {
    if (const std::string* a = SkinSlot::At(Tails, item, "Tails")) Update_Skin(*a, "d1", Ske_anim.get());
}

void Unicorn_fashion::WearWing(int i) {
    // Wing_index may be -1 or point at an empty entry, so all three tests come before the object
    // is used.
    if (Wing_index >= 0 && static_cast<std::size_t>(Wing_index) < Wing_anim.size() && Wing_anim[Wing_index])
        Wing_anim[Wing_index]->SetActive(false);
    // Items 2 and 3 share wing object 0 and differ only in the attachment. From item 4 on, each
    // has its own object: item 4 shows entry 1.
    if (i == 2 || i == 3) {
        ShowWing(0);
        Update_Skin(kWingLooks[i - 2], "w1", ske_anim_wing.get());
    } else if (i > 3) {
        ShowWing(i - 3);
    } else {
        Debug::Log("Unicorn_fashion: wing item " + std::to_string(i) + " is the no-wings item");
        Wing_index = -1;
    }
}

void Unicorn_fashion::HideWings() {
    for (const Ref<GameObject>& w : Wing_anim)
        if (w) w->SetActive(false);
    Wing_index = -1;
}

void Unicorn_fashion::ShowWing(int entry) {
    // This does not hide the previous wings; callers do that first, which is what makes -1 true
    // here.
    if (entry < 0 || static_cast<std::size_t>(entry) >= Wing_anim.size() || !Wing_anim[entry]) {
        Debug::Log("Unicorn_fashion: no wing object " + std::to_string(entry) + "; no wings shown");
        Wing_index = -1;
        return;
    }
    Wing_anim[entry]->SetActive(true);
    Wing_index = entry;
}

}  // namespace kp
