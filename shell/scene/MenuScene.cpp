#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/UiPieces.h"
#include "shell/AudioControl.h"
#include "shell/EscapeEvent.h"
#include "shell/LockButton.h"
#include "shell/MenuDemoControl.h"
#include "shell/MenuManager.h"
#include "shell/Menu_PrincessBaby.h"
#include "shell/ParentalGate.h"
#include "shell/scene/MenuParts.h"
#include "shell/scene/ShellScenes.h"

namespace kp::shellscene {

using namespace kit;

namespace {

// Starts the menu music each time the menu is shown; the hub stops it when a minigame opens.
class MenuMusic : public Behaviour {
    KP_CLASS(MenuMusic)
public:
    void OnEnable() override {
        if (AudioControl* audio = AudioControl::Instance.get().get()) audio->OpenSound("menu1");
    }
};

const ClassInfo& MenuMusic::StaticClass() {
    static const ClassInfo info("MenuMusic");
    return info;
}

// One big button per minigame, in two rows; `lock` is the entry of the unlock record or -1.
struct MenuButton {
    const char* name;
    const char* picture;
    const char* operation;
    int argument;  // Next_Scene's id, or 0 for operations without one
    int lock;
    Vector2 at;
};

constexpr float kColumn = 250.f;
const MenuButton kButtons[] = {
    {"Btn_Phone", "menu_phone", "Next_Scene", 1, -1, {-2 * kColumn, 140}},
    {"Btn_Balloon", "menu_balloon", "Next_Scene", 2, -1, {-kColumn, 140}},
    {"Btn_Music", "menu_music", "Next_Scene", 3, 2, {0, 140}},
    {"Btn_FruitNinja", "menu_fruit", "Btn_FruitNinja", 0, 3, {kColumn, 140}},
    {"Btn_Firework", "menu_fireworks", "Btn_Firework", 0, 4, {2 * kColumn, 140}},
    {"Btn_English", "menu_english", "Btn_English", 0, 5, {-2 * kColumn, -130}},
    {"Btn_Unicorn", "menu_unicorn", "Btn_Unicorn", 0, 6, {-kColumn, -130}},
    {"Btn_Dreshup", "menu_princess", "Btn_Dreshup", 0, 1, {0, -130}},
    {"Btn_Graft_picture", "menu_puzzle", "Btn_Graft_picture", 0, -1, {kColumn, -130}},
    {"BTN_Draw", "menu_drawing", "BTN_Draw", 0, 0, {2 * kColumn, -130}},
};
constexpr int kLockCount = 7;
constexpr float kButtonSize = 220.f;

std::vector<Ref<GameObject>> BuildButtons(World& w, Transform* parent, GameObject* hub) {
    std::vector<Ref<GameObject>> locks(kLockCount);
    for (const MenuButton& b : kButtons) {
        std::vector<Arg> args;
        if (b.argument) args.push_back(b.argument);
        GameObject* button =
            Pressable(w, b.name, parent, b.picture, b.at, {kButtonSize, kButtonSize}, hub, b.operation, args);
        if (b.lock < 0) continue;
        button->AddComponent<LockButton>();
        GameObject* lock = ImageElement(w, "lock", button->transform(), "lock", {70, 70}, {84, 84});
        lock->GetComponent<Image>()->raycastTarget = false;  // a press on the icon is a press on the button
        locks[static_cast<std::size_t>(b.lock)] = lock;
    }
    return locks;
}

void BuildRatePanel(World& w, Transform* parent, GameObject* hub, MenuDemoControl& menu) {
    const RatePanelParts rate = RatePanel(w, "panel_rate", parent, hub);
    Ref<GameObject>* stars[] = {&menu.star1, &menu.star2, &menu.star3, &menu.star4, &menu.star5};
    for (std::size_t i = 0; i < rate.stars.size(); ++i) *stars[i] = rate.stars[i];
    // Rating is for grown-ups: each star asks the gate first.
    for (GameObject* star : rate.stars)
        ParentalGate::PutInFront(*ButtonOf(star->transform()->parent()->gameObject()), "rating");
    BackKeyPresses(
        Pressable(w, "Btn_close", rate.panel->transform(), "button_close", {290, 190}, {110, 110}, hub, "back1"));
    menu.panel_rate = rate.panel;

    GameObject* thanks = ModalCard(w, "panel_thankrate", parent, "panel_thanks", {640, 440});
    BackKeyPresses(Pressable(w, "Btn_ok", thanks->transform(), "button_ok", {0, -160}, {110, 110}, hub, "back2"));
    menu.panel_thankrate = thanks;
}

}  // namespace

void BuildMenu(World& w, const std::vector<MenuLink>& links) {
    // The hub survives scene loads: a second load of this scene shows the live menu again.
    if (MenuDemoControl* live = MenuDemoControl::Instance.get().get()) {
        if (live->menu) live->menu->SetActive(true);
        return;
    }
    GameObject* hub = w.CreateObject("MenuDemoControl");
    auto* menu = hub->AddComponent<MenuDemoControl>();

    GameObject* root = w.CreateObject("menu", hub->transform());
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<MenuManager>();
    root->AddComponent<Menu_PrincessBaby>();
    root->AddComponent<MenuMusic>();
    // The menu is the leaving screen: its back key asks whether to leave the app.
    root->AddComponent<EscapeEvent>()->leaveTheApplication = true;
    menu->menu = root;

    ImageElement(w, "background", root->transform(), "background_menu", {0, 0},
                 {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    GameObject* buttons = Element(w, "buttons", root->transform(), {0, -20}, {1280, 600});
    menu->SetLocks(BuildButtons(w, buttons->transform(), hub), Data_minigame::Start());
    Pressable(w, "button_rate", root->transform(), "button_rate", {-570, 300}, {110, 110}, hub, "button_rate");
    // A store page leaves the app: behind the gate.
    ParentalGate::PutInFront(*ButtonOf(Pressable(w, "button_more", root->transform(), "button_more", {570, 300},
                                                 {110, 110}, hub, "Moregame1", {std::string("org.kidplay.colouring")})),
                             "the store page");
    BuildRatePanel(w, root->transform(), hub, *menu);
    BuildExitDialog(w, hub);
    BuildParentalGate(w, hub);
    BuildParentsArea(w, hub, root->transform());
    for (const MenuLink& link : links) menu->SetReshow(link.scene, link.reshow);
}

}  // namespace kp::shellscene
