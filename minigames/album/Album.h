// album: the drawing album's root and its way back to the main menu.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class Album : public Behaviour {
    KP_CLASS(Album)
public:
    // The live album, set when created.
    static RunStatic<Ref<Album>> Instance;
    static constexpr const char* kKey = "album";  // stored setting, 0 once the album is left
    static constexpr int kBackPlacement = 1;

    Ref<GameObject> scene;  // the album's root

    // Hides the album, stores 0 under "album", shows the menu (which may ask for a rating),
    // then, with ads_mini_game 1, asks for interstitial placement 1.
    void Back_menu();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kp
