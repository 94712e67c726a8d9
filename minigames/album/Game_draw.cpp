/*
 * Marks the painting screen as open through Instance, which AlbumBook asks when the child leaves.
 * Back shows the album's root and then destroys this component, so AlbumBook::OpenPaint adds a new
 * one at the next opening.
 */
#include "minigames/album/Game_draw.h"

#include "engine/core/Log.h"
#include "minigames/album/Album.h"

namespace kp {

RunStatic<Ref<Game_draw>> Game_draw::Instance;

const ClassInfo& Game_draw::StaticClass() {
    static const ClassInfo info("Game_draw", {KP_OP(Game_draw, Back)});
    return info;
}

void Game_draw::Awake() { Instance = Ref<Game_draw>(this); }

void Game_draw::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Game_draw>();
}

void Game_draw::Back() {
    Album* album = Album::Instance.get().get();
    if (album && album->scene)
        album->scene->SetActive(true);
    else
        Debug::Log("Game_draw: no album to show again");
    Destroy(this);
}

}  // namespace kp
