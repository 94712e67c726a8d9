#include <array>
#include <string>
#include <string_view>

#include "content/placeholder/PlaceholderMinigame.h"
#include "content/placeholder/Placeholders.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/UiPieces.h"
#include "shell/MenuDemoControl.h"

namespace kp::content {

using kit::Element;

namespace {

// What each stand-in does on the way back; -1 asks for no interstitial.
struct Stand {
    const char* scene;
    int backPlacement;
    bool clearsFire;
    bool survives;
    bool askAfterMenu;
};

// Sized by its rows: as minigames land and rows go, no empty row is left behind.
constexpr Stand kStands[] = {
    {"Album", 1, false, false, true},
    {"Game", -1, false, false, false},
};

// Returns a pointer into the constant table, or null for a name without a row.
const Stand* FindStand(std::string_view scene) {
    for (const Stand& s : kStands)
        if (scene == s.scene) return &s;
    return nullptr;
}

}  // namespace

void BuildPlaceholder(World& w, std::string_view sceneName) {
    const Stand* stand = FindStand(sceneName);
    if (!stand) {
        Debug::Log("BuildPlaceholder: no stand-in for scene \"" + std::string(sceneName) + "\"");
        return;
    }
    GameObject* holder = w.CreateObject(stand->scene);
    auto* game = holder->AddComponent<PlaceholderMinigame>();
    game->sceneName = stand->scene;
    game->survives = stand->survives;
    game->clearsFire = stand->clearsFire;
    game->askAfterMenu = stand->askAfterMenu;
    // The closure copies the number, so it keeps no pointer to the row.
    const int placement = stand->backPlacement;
    game->backPlacement = [placement] { return placement; };

    // The canvas sits on a child, so hiding it leaves the holder and its controller active.
    GameObject* root = w.CreateObject("scene", holder->transform());
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    game->scene = root;
    Element(w, "background", root->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight})
        ->AddComponent<Image>()
        ->sprite = "background_playroom";
    // A friendly picture says "not yet" without words, never the scene's internal name.
    Element(w, "coming_soon", root->transform(), {0, 0}, {420, 420})->AddComponent<Image>()->sprite = "coming_soon";
    GameObject* back = Element(w, "Btn_back", root->transform(), {-570, 300}, {100, 100});
    back->AddComponent<Image>()->sprite = "button_back";
    // The click finds its target by name: "back" must match the operation registered in
    // PlaceholderMinigame::StaticClass.
    back->AddComponent<Button>()->onClick.Add(holder, "back");
    kit::BackKeyPresses(back);
}

MenuDemoControl::Reshow ReshowPlaceholder(std::string sceneName) {
    // The name is captured by value and looked up at each call, so a controller created after this
    // function was made is still found. A missing controller or scene root gives false.
    return [sceneName](int) {
        PlaceholderMinigame* live = PlaceholderMinigame::Live(sceneName);
        if (!live || !live->scene) return false;
        live->scene->SetActive(true);
        return true;
    };
}

}  // namespace kp::content
