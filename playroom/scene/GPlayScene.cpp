/*
 * Builds the Play room as one root object that carries the canvas, the managers and three panels.
 * The root is also the host the panels' buttons call, so their operation names resolve against its
 * components. Later openings reuse the built room through ReshowGPlay.
 */
#include "playroom/scene/GPlayScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/Sounds.h"
#include "kit/UiPieces.h"
#include "playroom/Game_Manager.h"
#include "playroom/Midi_Game.h"
#include "playroom/Scene_Manager.h"
#include "playroom/scene/PlayroomGames.h"
#include "playroom/scene/PlayroomScene.h"
#include "shell/MenuDemoControl.h"
#include "shell/PoolManager.h"

namespace kp::playroomscene {

using namespace kit;

namespace {

// The balloon game's panel: the game shows exactly while the panel does.
GameObject* BuildBalloonPanel(World& w, Transform* parent, GameObject* host) {
    GameObject* panel = Panel(w, "balloon", parent);
    BackKeyPresses(
        Pressable(w, "Btn_back", panel->transform(), "button_back", {-570, 300}, {100, 100}, host, "Scene_Menu"));
    BuildBalloonGame(*panel);
    return panel;
}

}  // namespace

void BuildGPlay(World& w) {
    // Stays open for the whole build: Scene_Manager::Awake reads mini_game, which is filled last.
    World::BuildScope scope(w);
    GameObject* root = w.CreateObject("GPlay");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    ImageElement(w, "background", root->transform(), "background_playroom", {0, 0},
                 {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    // A PoolManager that is already live is kept, so no second one is added.
    if (!PoolManager::Instance()) root->AddComponent<PoolManager>();

    auto* phone = root->AddComponent<Game_Manager>();
    phone->gameplay = root;
    auto* room = root->AddComponent<Midi_Game>();
    auto* host = root->AddComponent<Scene_Manager>();

    // The order is the minigame number minus 1 and must match the rows in Scene_Manager's table.
    host->mini_game = {
        BuildPhone(w, root->transform(), root, *phone),
        BuildBalloonPanel(w, root->transform(), root),
        BuildMusicRoom(w, root->transform(), root, *room),
    };
}

bool ReshowGPlay(int id) { return Scene_Manager::Reshow(id); }

}  // namespace kp::playroomscene
