#include "playroom/scene/GPlayScene.h"

#include <map>

#include "playroom/scene/PlayroomGames.h"
#include "playroom/scene/PlayroomScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playroom/Game_Manager.h"
#include "playroom/Midi_Game.h"
#include "playroom/Scene_Manager.h"
#include "shell/MenuDemoControl.h"
#include "shell/PoolManager.h"

namespace kp::playroomscene {

GameObject* Element(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    GameObject* g = w.CreateObject(name, parent);
    g->AddComponent<RectTransform>()->SetCentred(at, size);
    return g;
}

GameObject* ImageElement(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                         Vector2 size) {
    GameObject* g = Element(w, name, parent, at, size);
    g->AddComponent<Image>()->sprite = sprite;
    return g;
}

GameObject* TextElement(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 at,
                        Vector2 size, float fontSize) {
    GameObject* g = Element(w, name, parent, at, size);
    auto* label = g->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return g;
}

GameObject* Pressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                      Vector2 size, GameObject* target, const std::string& operation, std::vector<Arg> args) {
    GameObject* g = ImageElement(w, name, parent, sprite, at, size);
    g->AddComponent<Button>()->onClick.Add(target, operation, std::move(args));
    return g;
}

GameObject* Panel(World& w, const std::string& name, Transform* parent) {
    GameObject* g = Element(w, name, parent, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    g->SetActive(false);
    return g;
}

ClipPtr BakedClip(const std::string& name) {
    if (ClipPtr baked = Audio::FindClip(name)) return baked;
    static std::map<std::string, ClipPtr> made;
    ClipPtr& clip = made[name];
    if (!clip) clip = AudioClip::FromSamples(name, std::vector<float>(1, 0.f), 1, 44100);
    return clip;
}

namespace {

// The balloon game's panel: the game shows exactly while the panel does.
GameObject* BuildBalloonPanel(World& w, Transform* parent, GameObject* host) {
    GameObject* panel = Panel(w, "balloon", parent);
    Pressable(w, "Btn_back", panel->transform(), "button_back", {-570, 300}, {100, 100}, host, "Scene_Menu");
    BuildBalloonGame(*panel);
    return panel;
}

}  // namespace

void BuildGPlay(World& w) {
    // The room survives scene loads: loading it again while it lives shows it again.
    if (Scene_Manager::Reshow(MenuDemoControl::ID_game.get())) return;

    World::BuildScope scope(w);
    GameObject* root = w.CreateObject("GPlay");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    ImageElement(w, "background", root->transform(), "background_playroom", {0, 0},
                 {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    if (!PoolManager::Instance()) root->AddComponent<PoolManager>();

    auto* phone = root->AddComponent<Game_Manager>();
    phone->gameplay = root;
    auto* room = root->AddComponent<Midi_Game>();
    auto* host = root->AddComponent<Scene_Manager>();

    host->mini_game = {
        BuildPhone(w, root->transform(), root, *phone),
        BuildBalloonPanel(w, root->transform(), root),
        BuildMusicRoom(w, root->transform(), root, *room),
    };

    if (MenuDemoControl* menu = MenuDemoControl::Instance.get().get()) menu->SetReshow("GPlay", &Scene_Manager::Reshow);
}

}  // namespace kp::playroomscene
