#include "unicorn/Unicorn_fashion.h"

#include <algorithm>
#include <optional>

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

}  // namespace

RunStatic<Ref<Unicorn_fashion>> Unicorn_fashion::Instance;

const ClassInfo& Unicorn_fashion::StaticClass() {
    using U = Unicorn_fashion;
    static const ClassInfo info(
        "Unicorn_fashion",
        {
            Op("Update_Skin", static_cast<void (U::*)()>(&U::Update_Skin)),
            Op("Update_Skin", static_cast<void (U::*)(std::string, std::string, GameObject*)>(&U::Update_Skin)),
            Op("Save_data", &U::Save_data),
        });
    return info;
}

void Unicorn_fashion::Awake() { Instance = Ref<Unicorn_fashion>(this); }

void Unicorn_fashion::Start() {
    Instance = Ref<Unicorn_fashion>(this);
    if (Prefs::GetString(Key_StyleUnicorn).empty()) Prefs::SetString(Key_StyleUnicorn, UnicornStyle::kDefault);
    Update_Skin();
}

void Unicorn_fashion::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Unicorn_fashion>();
}

void Unicorn_fashion::Update_Skin() {
    Styles = UnicornStyle::ReadStored();
    // Wings: 0 none, 1 and 2 the two looks of the skeletal wings, 3 and more entry v-2.
    HideWings();
    const std::optional<int> wing = UnicornStyle::Value(Styles, UnicornStyle::Wing);
    if (!wing) {
        UnicornStyle::Entry(Styles, UnicornStyle::Wing, 0, "the wings");  // logs the bad value once
    } else if (*wing == 1 || *wing == 2) {
        WearWing(*wing + 1);
    } else if (*wing >= 3) {
        if (static_cast<std::size_t>(*wing - 2) < Wing_anim.size())
            ShowWing(*wing - 2);
        else
            UnicornStyle::Entry(Styles, UnicornStyle::Wing, 0, "the wings");
    }
    WearHorn(UnicornStyle::Entry(Styles, UnicornStyle::Horn, Horns.size(), "the horn"));
    const int head = UnicornStyle::Entry(Styles, UnicornStyle::Head, std::min(Hairs.size(), Heads.size()), "the head");
    WearHead(head);
    WearTail(UnicornStyle::Entry(Styles, UnicornStyle::Tail, Tails.size(), "the tail"));
    WearNail(UnicornStyle::Entry(Styles, UnicornStyle::Nail, Nails.size(), "the hooves"));
}

void Unicorn_fashion::Update_Skin(std::string str, std::string slot, GameObject* ske) {
    Update_Skin(str, slot, ske ? ske->GetComponent<SkeletonAnimation>() : nullptr);
}

void Unicorn_fashion::Update_Skin(const std::string& str, const std::string& slot, SkeletonAnimation* ske) {
    SkinSlot::Update(ske, slot, str, kWho);
}

void Unicorn_fashion::Save_data(int index, std::string str) {
    if (Styles.empty()) Styles = UnicornStyle::ReadStored();
    UnicornStyle::Store(Styles, index, str);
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
    if (Wing_index >= 0 && static_cast<std::size_t>(Wing_index) < Wing_anim.size() && Wing_anim[Wing_index])
        Wing_anim[Wing_index]->SetActive(false);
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
    if (entry < 0 || static_cast<std::size_t>(entry) >= Wing_anim.size() || !Wing_anim[entry]) {
        Debug::Log("Unicorn_fashion: no wing object " + std::to_string(entry) + "; no wings shown");
        Wing_index = -1;
        return;
    }
    Wing_anim[entry]->SetActive(true);
    Wing_index = entry;
}

}  // namespace kp
