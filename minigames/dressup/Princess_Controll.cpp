/*
 * Dresses a skeleton from an outfit string kept in the settings, where each field is an item index
 * that picks attachment names for one or more slots. Awake claims the single live instance, loads
 * the unlock record, seeds the outfit if none is stored, then dresses the princess. OutfitRows
 * drives both the bounds of the fields and the dressing, so the two stay in step. Saving a field
 * updates Styles and the stored string but leaves the display alone; the skeleton changes through
 * Update_skin. The remaining methods switch panels, return to the menu and request ads.
 */
#include "minigames/dressup/Princess_Controll.h"

#include <algorithm>
#include <climits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StyleString.h"
#include "engine/ui/Image.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {
namespace {

using P = Princess_Controll;

constexpr int kBackPlacement = 7;
constexpr int kRewardAdPlacement = 12;
// The first start writes seventeen fields; only the first eight are ever read.
constexpr const char* kFirstOutfit = "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0";

// An unset reference is skipped, so panels missing from the scene are harmless to the callers.
void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

// Keeps empty pieces, so positions stay true: "3//5" gives "3", "" and "5". Empty text gives one
// empty piece, not an empty list.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == at)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

RunStatic<Ref<Princess_Controll>> Princess_Controll::Instance;
const std::string Princess_Controll::Key_StylePrincess = "Key_StylePrincess";
const std::string Princess_Controll::kRecordKey = "data_princess";

// Rows sharing a field change together: field 4 picks both eyes and the hair with one index. Slot
// names are looked up in the skeleton as written, so their spelling and blanks must stay exact.
const std::vector<Princess_Controll::SlotRow>& Princess_Controll::OutfitRows() {
    static const std::vector<SlotRow> rows{
        {0, "chan", &P::chan},
        {0, "co", &P::co},
        {0, "Dau", &P::dau},
        {0, "tay trai", &P::tay_trai},
        {0, "tay  phai", &P::tayphai},
        {1, "mu", &P::mu},
        {2, "tui", &P::tui},
        {3, "gang tay trai", &P::gang_trai},
        {3, "gang tay phai", &P::gang_phai},
        {4, "mat trai", &P::mat_trai},
        {4, "mat phai", &P::mat_phai},
        {4, "toc", &P::toc},
        {5, "co tay trai", &P::cotay_trai},
        {5, "co tay phai", &P::cotay_phai},
        {5, "vay", &P::vay},
        {6, "vong", &P::daychuyen},
        {7, "giay", &P::giay},
    };
    return rows;
}

const ClassInfo& Princess_Controll::StaticClass() {
    // Overloads share one operation name and differ by their arguments, hence the casts. The
    // by-name form of the three-argument Update_skin takes a GameObject, through Update_skin_on.
    static const ClassInfo info("Princess_Controll",
                                {
                                    KP_OP(P, Load_data),
                                    Op("Update_skin", static_cast<void (P::*)()>(&P::Update_skin)),
                                    Op("Update_skin", &P::Update_skin_on),
                                    Op("Save_data", static_cast<void (P::*)(int, const std::string&)>(&P::Save_data)),
                                    Op("Save_data", static_cast<void (P::*)()>(&P::Save_data)),
                                    KP_OP(P, BTn),
                                    KP_OP(P, Back),
                                    KP_OP(P, back_NoInternet),
                                    KP_OP(P, reward_fullads),
                                });
    return info;
}

void Princess_Controll::Awake() {
    if (Princess_Controll* live = Instance.get().get(); live && live != this) {
        // A second copy of the scene: the live controller keeps its state, this one goes.
        duplicate_ = true;
        // duplicate_ is set before this, so OnDestroy of the extra copy leaves Instance alone.
        Destroy(gameObject());
        return;
    }
    Instance = Ref<Princess_Controll>(this);
    gameObject()->world().DontDestroyOnLoad(gameObject());
    Load_data();
    // Must come before Update_skin, which reads the outfit back from the settings.
    if (Prefs::GetString(Key_StylePrincess).empty()) Prefs::SetString(Key_StylePrincess, kFirstOutfit);
    Update_skin();
}

void Princess_Controll::OnDestroy() {
    // Only the controller that holds Instance clears it, so a later one can claim it.
    if (!duplicate_ && Instance.get().get() == this) Instance = Ref<Princess_Controll>();
}

void Princess_Controll::Load_data() { JsonRecord::Load(kRecordKey, list_princess); }

std::vector<int> Princess_Controll::FieldSizes() const {
    // A field indexes every table it dresses: the shortest one bounds it.
    std::vector<int> sizes(kOutfitFields, 0);
    // Empty tables are passed over and 0 means no bound yet: tables of 12, 0 and 10 names give 10,
    // so the indices 0 to 9 fit both filled tables.
    for (const SlotRow& row : OutfitRows()) {
        const int size = static_cast<int>(std::min<std::size_t>((this->*row.table).size(), INT_MAX));
        int& bound = sizes[static_cast<std::size_t>(row.field)];
        if (size > 0 && (bound == 0 || size < bound)) bound = size;
    }
    // A field whose tables are all empty still gets the size 1, leaving 0 as its one valid index.
    for (int& bound : sizes) bound = std::max(bound, 1);
    return sizes;
}

void Princess_Controll::Update_skin() {
    const std::vector<int> sizes = FieldSizes();
    const StyleString::Reading outfit = StyleString::Load(Key_StylePrincess, sizes);
    Styles = Split(Prefs::GetString(Key_StylePrincess), '/');
    // What she wears is what the next save writes: a bad field as 0.
    if (Styles.size() < static_cast<std::size_t>(kOutfitFields)) Styles.resize(kOutfitFields);
    // The checked numbers overwrite the raw text of the first eight fields; further pieces of a
    // longer string stay in Styles as they were.
    for (int field = 0; field < kOutfitFields; ++field)
        Styles[static_cast<std::size_t>(field)] = std::to_string(outfit.values[static_cast<std::size_t>(field)]);
    for (const SlotRow& row : OutfitRows()) {
        const std::vector<std::string>& table = this->*row.table;
        if (table.empty()) {
            Debug::Log(std::string("Princess_Controll: no attachment names for slot ") + row.slot);
            continue;
        }
        // The index fits because FieldSizes bounded the field by its shortest filled table, and
        // empty ones were skipped above. Each successful call rebuilds the display.
        Update_skin(table[static_cast<std::size_t>(outfit.values[static_cast<std::size_t>(row.field)])], row.slot,
                    princess_ani.get());
    }
}

void Princess_Controll::Update_skin(const std::string& attachment, const std::string& slot,
                                    SkeletonAnimation* display) {
    if (!display) {
        Debug::Log("Princess_Controll: no princess display to dress");
        return;
    }
    if (!display->SetSetupAttachment(slot, attachment)) {
        Debug::Log(slot + "-----" + attachment);
        return;
    }
    display->Initialize(true);
}

void Princess_Controll::Update_skin_on(const std::string& attachment, const std::string& slot, GameObject* display) {
    // A missing object or one without a skeleton both arrive as null, which Update_skin logs and
    // ignores.
    Update_skin(attachment, slot, display ? display->GetComponent<SkeletonAnimation>() : nullptr);
}

void Princess_Controll::Save_data(int index, const std::string& text) {
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= std::max<std::size_t>(kOutfitFields, Styles.size())) {
        Debug::Log("Princess_Controll: no outfit field " + std::to_string(index) + "; nothing saved");
        return;
    }
    if (text.find('/') != std::string::npos) {
        // It would shift every later field by one.
        Debug::Log("Princess_Controll: outfit field text \"" + text + "\" holds a \"/\"; nothing saved");
        return;
    }
    // Before any outfit has been read Styles is empty; the missing fields are then saved as item
    // 0.
    if (Styles.size() < static_cast<std::size_t>(kOutfitFields)) Styles.resize(kOutfitFields, "0");
    Styles[static_cast<std::size_t>(index)] = text;
    std::string joined;
    // Saving "3" as field 1 turns "0/0/0/0/0/0/0/0" into "0/3/0/0/0/0/0/0". Exactly eight fields
    // are written, so the longer first outfit shrinks at the first save.
    for (int field = 0; field < kOutfitFields; ++field)
        joined += (field ? "/" : "") + Styles[static_cast<std::size_t>(field)];
    Prefs::SetString(Key_StylePrincess, joined);
}

void Princess_Controll::Save_data() { JsonRecord::Store(kRecordKey, list_princess); }

void Princess_Controll::BTn(int id) {
    SetShown(img_bottom, true);
    // The order here fixes the tab ids: tab 1 is panels[0], tab 8 is panels[7]. The entries of
    // tabs must follow the same order.
    const Ref<GameObject>* panels[] = {&img_da,  &img_mu,  &img_tui,  &img_gangtay,
                                       &img_toc, &img_vay, &img_vong, &img_giay};
    // Everything is hidden first, so one panel at most is left showing. With id 3, img_tui is
    // shown and tabs[2] gets its open face.
    for (const Ref<GameObject>* panel : panels) SetShown(*panel, false);
    if (id >= 1 && id <= 8) SetShown(*panels[id - 1], true);
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        Image* face = tabs[k].button ? tabs[k].button->GetComponent<Image>() : nullptr;
        if (face) face->sprite = static_cast<int>(k) + 1 == id ? tabs[k].open : tabs[k].closed;
    }
}

void Princess_Controll::Back() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    // Without a live remote configuration no ad is requested; leaving the scene goes on either
    // way.
    if (remote && remote->ads_mini_game == 1) ShowAd(kBackPlacement);
    // The scene is hidden, not destroyed, so this controller and its state remain for the next
    // opening.
    SetShown(scene, false);
    if (MenuDemoControl* menu = MenuDemoControl::Instance.get().get()) {
        SetShown(menu->menu, true);
        menu->set_rate();
    }
}

void Princess_Controll::back_NoInternet() { SetShown(pn_nointernet, false); }

void Princess_Controll::reward_fullads() { ShowAd(kRewardAdPlacement); }

}  // namespace kp
