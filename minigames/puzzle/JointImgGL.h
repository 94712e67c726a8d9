// puzzle: the picture puzzle's controller and picture menu: thumbnails black until solved and
// coloured after, locks lifted by a rewarded video, one puzzle copy open at a time, the win.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"
#include "minigames/puzzle/Picture_data.h"

namespace kp {

class Animator;
class AudioSource;
class Canvas;
class Image;

class JointImgGL : public Behaviour {
    KP_CLASS(JointImgGL)
public:
    // The live controller, set when created.
    static RunStatic<Ref<JointImgGL>> Instance;

    Ref<Canvas> canvas;                  // the camera canvas the pieces are dragged on
    Ref<GameObject> Scene_graftpicture;  // root of the minigame
    Ref<Animator> star;                  // plays "star_win" on a win
    Ref<AudioSource> audio;              // plays `sound` on a win
    ClipPtr sound;
    std::vector<TemplateRef> optionPuzzles;  // the puzzle of each picture
    Picture_data list_data;                  // the scene's start values until Load_data reads the store
    std::vector<std::string> Black_sp;       // thumbnail pictures before solving
    std::vector<std::string> Color_sp;       // thumbnail pictures once solved
    std::vector<Ref<Image>> Img_btn;
    std::vector<Ref<GameObject>> img_lock;
    std::int32_t count_select = 0;
    Ref<GameObject> pn_Unlock;
    Ref<GameObject> pn_noInternet;
    Ref<GameObject> menu;
    Ref<GameObject> gameplay;
    Ref<GameObject> pn_win;
    Ref<GameObject> img;  // the open puzzle copy

    // Reads the stored record over the scene's values (entry by entry), then refreshes the
    // thumbnails and the locks.
    void Load_data();
    void Save_data();
    void Btn_Click(int id);
    void Yes_Unlock();
    void HandleSongComplete();
    void No_Unlock();
    void Back_NoInternet();
    void win();
    void back_menu();
    void Back();
    void reward_fullads();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool IsPicture(int id) const;
    void OpenPicture(int id);
    void ReadStored();

    Picture_data sceneDefaults_;
    bool duplicate_ = false;
};

}  // namespace kp
