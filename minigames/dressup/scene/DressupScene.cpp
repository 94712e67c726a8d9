#include "minigames/dressup/scene/DressupScene.h"

#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "minigames/dressup/Princess_Controll.h"
#include "minigames/dressup/Product_Dreshup.h"
#include "minigames/dressup/scene/PrincessLook.h"

namespace kp::dressupscene {
namespace {

using P = Princess_Controll;
using Type = Product_Dreshup::Type_Product;

// Reference pixels, the centre of the screen at 0, 0.
constexpr Vector2 kPrincessAt{-330, -10};  // her waist
constexpr Vector2 kTab{110, 110};
constexpr Vector2 kBarAt{395, 0};
constexpr Vector2 kBar{430, 660};
constexpr Vector2 kItem{150, 150};
constexpr Vector2 kIcon{124, 124};
constexpr float kIconLift = 4;  // the button's face sits above its lip
constexpr Vector2 kLock{56, 56};
constexpr Vector2 kLockAt{52, 52};  // from the item's centre
constexpr Vector2 kBack{100, 100};
constexpr Vector2 kBackAt{-575, 295};
constexpr Vector2 kAds{130, 130};
constexpr Vector2 kAdsAt{-570, -290};
constexpr Vector2 kNoVideo{520, 360};
constexpr Vector2 kClose{100, 100};
constexpr Vector2 kCloseAt{230, 150};  // from the no-video picture's centre

// The tabs in BTn order; each opens the panel of its category's six items.
struct Tab {
    const char* name;  // the category as the record names it
    Ref<GameObject> P::*panel;
    Type type;
    Vector2 at;
};
constexpr std::array<Tab, 8> kTabs{{
    {"da", &P::img_da, Type::da, {-70, 225}},
    {"mu", &P::img_mu, Type::mu, {60, 225}},
    {"tui", &P::img_tui, Type::tui, {-70, 85}},
    {"gangtay", &P::img_gangtay, Type::gangtay, {60, 85}},
    {"toc", &P::img_toc, Type::toc, {-70, -55}},
    {"vay", &P::img_vay, Type::vay, {60, -55}},
    {"vong", &P::img_vong, Type::vong, {-70, -195}},
    {"giay", &P::img_giay, Type::giay, {60, -195}},
}};
// The tab whose panel shows when the dress-up first opens.
constexpr int kFirstTab = 6;

// Item places in the bar, by item index.
constexpr std::array<Vector2, dressup::kItems> kItemPlaces{
    {{-95, 210}, {95, 210}, {-95, 20}, {95, 20}, {-95, -170}, {95, -170}}};

void BuildItems(World& w, const Tab& tab, GameObject* panel) {
    for (int i = 0; i < dressup::kItems; ++i) {
        const std::string id = std::string(tab.name) + std::to_string(i);
        GameObject* button = kit::ImageElement(w, "Product_" + id, panel->transform(), "dressup_item_base",
                                               kItemPlaces[static_cast<std::size_t>(i)], kItem);
        auto* item = button->AddComponent<Product_Dreshup>();
        item->My_Product = tab.type;
        item->i = i;
        // The button calls the item it carries.
        button->AddComponent<Button>()->onClick.Add(button, "Select_use");
        // Pictures on the button leave the press to it.
        const std::string sprite = "dressup_item_" + id;
        kit::ImageElement(w, "img_" + id, button->transform(), sprite, {0, kIconLift}, kIcon)
            ->GetComponent<Image>()
            ->raycastTarget = false;
        GameObject* lock = kit::ImageElement(w, "Buy_obj_" + id, button->transform(), "dressup_lock", kLockAt, kLock);
        lock->GetComponent<Image>()->raycastTarget = false;
        item->Buy_obj = lock;
    }
}

void BuildPanels(World& w, P& c, GameObject* ui) {
    GameObject* bar = kit::ImageElement(w, "img_bottom", ui->transform(), "dressup_bar", kBarAt, kBar);
    c.img_bottom = bar;
    for (std::size_t k = 0; k < kTabs.size(); ++k) {
        const Tab& tab = kTabs[k];
        GameObject* panel = kit::Element(w, std::string("img_") + tab.name, bar->transform(), {0, 0}, kBar);
        c.*tab.panel = panel;
        BuildItems(w, tab, panel);
        panel->SetActive(static_cast<int>(k) + 1 == kFirstTab);
        const std::string face = std::string("dressup_tab_") + tab.name;
        GameObject* button = kit::Pressable(w, std::string("Btn_") + tab.name, ui->transform(), face, tab.at, kTab,
                                            c.gameObject(), "BTn", {Arg{static_cast<int>(k) + 1}});
        c.tabs.push_back({button, face, face + "_open"});
    }
    // The tab open at the start wears its open face.
    if (Image* open = c.tabs[kFirstTab - 1].button->GetComponent<Image>()) open->sprite = c.tabs[kFirstTab - 1].open;
}

void BuildNoVideo(World& w, P& c, GameObject* ui) {
    GameObject* panel = kit::ModalPanel(w, "pn_nointernet", ui->transform());
    // The picture says it: no video now. A press on it or on its cross closes it.
    kit::Pressable(w, "img_novideo", panel->transform(), "dressup_novideo", {0, 0}, kNoVideo, c.gameObject(),
                   "back_NoInternet");
    kit::BackKeyPresses(kit::Pressable(w, "Btn_close", panel->transform(), "dressup_close", kCloseAt, kClose,
                                       c.gameObject(), "back_NoInternet"));
    c.pn_nointernet = panel;
}

}  // namespace

void BuildDreshup(World& w) {
    GameObject* holder = w.CreateObject("Dreshup");
    w.DontDestroyOnLoad(holder);
    auto* c = holder->AddComponent<P>();
    dressup::FillAttachmentTables(*c);
    c->list_princess = dressup::StartUnlocks();

    kit::Stage stage = kit::GameRoot(w, "scene");
    stage.root->transform()->SetParent(holder->transform(), false);
    c->scene = stage.root;
    kit::Backdrop(w, stage.root, "dressup_background");

    GameObject* princess = kit::Marker(w, "princess_ani", stage.root, {kPrincessAt.x / 100.f, kPrincessAt.y / 100.f});
    auto* display = princess->AddComponent<SkeletonAnimation>();
    display->skeletonData = dressup::MakePrincessSkeleton();
    display->startingAnimation = dressup::kIdle;
    c->princess_ani = display;

    BuildPanels(w, *c, stage.ui);
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_back", stage.ui->transform(), "button_back", kBackAt, kBack, holder, "Back"));
    kit::Pressable(w, "Btn_ads", stage.ui->transform(), "button_ad", kAdsAt, kAds, holder, "reward_fullads");
    BuildNoVideo(w, *c, stage.ui);
}

bool ReshowDreshup(int) {
    P* live = P::Instance.get().get();
    if (!live || !live->scene) return false;
    live->scene->SetActive(true);
    return true;
}

std::vector<SoundBank::Group> SoundGroups() { return {}; }

}  // namespace kp::dressupscene
