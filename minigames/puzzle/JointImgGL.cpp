/*
 * Runs the picture menu and the open puzzle, with the unlocked and solved flags held in list_data
 * and stored through Prefs. A click on a picture goes straight to OpenPicture when it is unlocked,
 * otherwise through a reward video whose callback unlocks, saves and then opens it. count_select
 * carries the chosen picture from that click to win(), which marks it solved. Load_data rebuilds
 * list_data from the stored record, so a changed flag has to be saved before the next load or it
 * is lost.
 */
#include "minigames/puzzle/JointImgGL.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {
namespace {

constexpr int kRewardedPosition = 0;
constexpr int kBackPlacement = 2;
constexpr int kFullAdsPlacement = 12;

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

// Null past the end of the list, so picture lists shorter than Img_btn are tolerated. The pointer
// goes into the list itself and holds only while the list is not changed.
const std::string* Entry(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

RunStatic<Ref<JointImgGL>> JointImgGL::Instance;

const ClassInfo& JointImgGL::StaticClass() {
    using J = JointImgGL;
    static const ClassInfo info("JointImgGL", {
                                                  KP_OP(J, Load_data),
                                                  KP_OP(J, Save_data),
                                                  KP_OP(J, Btn_Click),
                                                  KP_OP(J, Yes_Unlock),
                                                  KP_OP(J, HandleSongComplete),
                                                  KP_OP(J, No_Unlock),
                                                  KP_OP(J, Back_NoInternet),
                                                  KP_OP(J, win),
                                                  KP_OP(J, back_menu),
                                                  KP_OP(J, Back),
                                                  KP_OP(J, reward_fullads),
                                              });
    return info;
}

void JointImgGL::Awake() {
    if (JointImgGL* live = Instance.get().get(); live && live != this) {
        // A second copy of the scene: the live controller keeps serving, this one goes.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Instance = Ref<JointImgGL>(this);
    gameObject()->world().DontDestroyOnLoad(gameObject());
    // Taken before OnEnable first loads the record over list_data; later loads start again from
    // this copy, not from values left by an earlier load.
    sceneDefaults_ = list_data;
}

void JointImgGL::OnEnable() {
    // A duplicate left Awake without filling sceneDefaults_, and loading can also write the store,
    // so it must stay out of the record.
    if (!duplicate_) Load_data();
}

void JointImgGL::OnDestroy() {
    // A duplicate going away must not clear the reference to the live controller.
    if (Instance.get().get() == this) Instance = Ref<JointImgGL>();
}

// ---- the record

void JointImgGL::ReadStored() {
    if (!Prefs::HasKey(Picture_data::kKey)) {
        const std::string legacy = Prefs::GetString(Picture_data::kLegacyKey);
        // An old text is adopted only if it has both fields of this record; otherwise list_data
        // stays as it is and nothing is written.
        if (legacy.empty() || !Picture_data::HasOwnShape(legacy)) return;
        Debug::Log("JointImgGL: adopting the picture record stored under \"data\"");
        list_data = sceneDefaults_;
        JsonRecord::Read(legacy, list_data);
        // Writes the adopted record under the new key, so the next load finds that key and no
        // longer looks at the old one.
        Save_data();
        return;
    }
    // Entry by entry over the scene's values; a damaged text is kept aside by the reader.
    list_data = sceneDefaults_;
    JsonRecord::Load(Picture_data::kKey, list_data);
}

void JointImgGL::Load_data() {
    ReadStored();
    for (std::size_t i = 0; i < Img_btn.size(); ++i) {
        Image* thumb = Img_btn[i].get();
        if (!thumb) continue;
        // An index outside is_color reads as unsolved. With two thumbnails and is_color holding
        // just {true}, thumbnail 0 takes Color_sp[0] and thumbnail 1 takes Black_sp[1].
        const bool solved = list_data.IsColor(static_cast<int>(i));
        const std::string* picture = Entry(solved ? Color_sp : Black_sp, i);
        if (!picture) {
            Debug::Log("JointImgGL: no " + std::string(solved ? "Color_sp" : "Black_sp") + " entry for picture " +
                       std::to_string(i));
            // The thumbnail keeps the sprite it had; the remaining ones are still refreshed.
            continue;
        }
        thumb->sprite = *picture;
    }
    // A lock with no matching flag stays shown, because IsUnlocked answers false outside its list.
    for (std::size_t j = 0; j < img_lock.size(); ++j) SetShown(img_lock[j], !list_data.IsUnlocked(static_cast<int>(j)));
}

void JointImgGL::Save_data() { Prefs::SetString(Picture_data::kKey, JsonRecord::Write(list_data)); }

// ---- the picture menu

bool JointImgGL::IsPicture(int id) const {
    // The range is tested before the entry is read, and an empty template counts as no picture.
    if (id >= 0 && static_cast<std::size_t>(id) < optionPuzzles.size() && optionPuzzles[static_cast<std::size_t>(id)])
        return true;
    Debug::Log("JointImgGL: there is no picture " + std::to_string(id));
    return false;
}

void JointImgGL::Btn_Click(int id) {
    SetShown(pn_win, false);
    if (!IsPicture(id)) return;
    // Set before the lock check, since Yes_Unlock reads the picture from here.
    count_select = id;
    if (!list_data.IsUnlocked(id)) {
        Yes_Unlock();
        return;
    }
    OpenPicture(id);
}

// The id is used as an index unchecked: callers must have passed it through IsPicture first.
void JointImgGL::OpenPicture(int id) {
    if (!gameplay) {
        Debug::Log("JointImgGL: no gameplay object to open picture " + std::to_string(id) + " in");
        return;
    }
    // One copy at a time: a second opening replaces the first instead of stacking on it.
    if (GameObject* open = img.get()) Destroy(open);
    GameObject* copy =
        Instantiate(optionPuzzles[static_cast<std::size_t>(id)], {0, 0, 0}, Quaternion{}, gameplay->transform());
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->name = "img";  // named after its field, so that a script reaches it by one path
    img = copy;
    SetShown(menu, false);
    SetShown(gameplay, true);
}

void JointImgGL::Yes_Unlock() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsReady()) {
        SetShown(pn_noInternet, true);
        return;
    }
    // The reward may arrive after this controller is gone, so the callback holds a Ref and tests
    // it instead of capturing this.
    Ref<JointImgGL> self(this);
    // Copied now because another click can change count_select while the video is pending: if 3
    // was asked for and 5 is clicked meanwhile, the reward still unlocks 3.
    const int picture = count_select;
    // Shared, so that copies of the callback see one flag; a plain bool captured by value would be
    // separate in each copy.
    auto spent = std::make_shared<bool>(false);
    ads->ShowRewardVideo(
        [self, picture, spent] {
            // The ad service keeps the action after it runs: a repeated reward notification
            // must not grant and open the picture a second time.
            if (*spent) return;
            *spent = true;
            JointImgGL* game = self.get();
            if (!game) return;
            game->count_select = picture;
            game->HandleSongComplete();
        },
        kRewardedPosition);
}

void JointImgGL::HandleSongComplete() {
    // Checked again because this is also a listed operation and can run without a click before it.
    if (!IsPicture(count_select)) return;
    SetShown(pn_Unlock, false);
    SetShown(menu, false);
    SetShown(gameplay, true);
    list_data.Unlock(count_select);
    // Saved before opening, so the earned unlock is kept even if OpenPicture returns early for
    // want of a gameplay object.
    Save_data();
    OpenPicture(count_select);
    Debug::Log("ads_xongggggg");
}

void JointImgGL::No_Unlock() { SetShown(pn_Unlock, false); }

void JointImgGL::Back_NoInternet() { SetShown(pn_noInternet, false); }

// ---- the puzzle

void JointImgGL::win() {
    // The win panel is not raised here: JointImgSlot calls win() on the last piece and shows
    // pn_win itself after a delay.
    if (Animator* a = star.get()) a->Play("star_win");
    if (AudioSource* source = audio.get(); source && sound) source->PlayOneShot(sound);
    list_data.SetColor(count_select);
    Save_data();
    // Swaps the solved picture's thumbnail to its coloured one.
    Load_data();
}

void JointImgGL::back_menu() {
    if (GameObject* open = img.get()) Destroy(open);
    // Leaves OpenPicture no old copy to destroy next time.
    img = nullptr;
    SetShown(menu, true);
    SetShown(gameplay, false);
    SetShown(pn_win, false);
    Load_data();
}

void JointImgGL::Back() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    // Without a remote config, or with any value but 1, leaving shows no ad.
    if (remote && remote->ads_mini_game == 1) ShowAd(kBackPlacement);
    // Comes before the hub lookup, so the minigame closes even when no menu is live. It is hidden,
    // not destroyed.
    SetShown(Scene_graftpicture, false);
    MenuDemoControl* hub = MenuDemoControl::Instance.get().get();
    if (!hub) {
        Debug::Log("JointImgGL: no live menu to go back to");
        return;
    }
    SetShown(hub->menu, true);
    hub->set_rate();
}

void JointImgGL::reward_fullads() { ShowAd(kFullAdsPlacement); }

}  // namespace kp
