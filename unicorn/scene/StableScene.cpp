/*
 * Assembles the stable as one tree of objects under a single root, with world-space backdrops and
 * two unicorn rigs on one side and interface views on the other, and registers them in the fields
 * of one GameMenu_control, the hub. The views are built up front and many start hidden, so a view
 * can be shown by activating its object. Buttons carry the name of an operation and its arguments,
 * mostly aimed at the hub, while wardrobe tabs and items aim at their own components.
 * BuildGameplay runs the part builders in order, with BuildPopups last because it needs Menu_obj
 * and must lie over the rest.
 */
#include "unicorn/scene/StableScene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "unicorn/Food_box.h"
#include "unicorn/GameMenu_control.h"
#include "unicorn/Product_manager.h"
#include "unicorn/Product_use.h"
#include "unicorn/Shop_control.h"
#include "unicorn/UnicornRig.h"
#include "unicorn/Unicorn_fashion.h"
#include "unicorn/Unicorn_head.h"
#include "unicorn/scene/HoofScene.h"

namespace kp::unicornscene {
namespace {

// ---- data tables (reference pixels for the interface, world units for the stage)

// The stable view's four big buttons, a 2 x 2 block right of the unicorn.
struct HubButton {
    const char* name;
    const char* picture;
    Vector2 at;
};
constexpr Vector2 kHubButton{160, 160};
// The centres lie 180 apart across and 200 down, which leaves gaps of 20 and 40 between the 160
// squares. BuildPopups pairs these rows by index with its own arrays of operations, so the order
// here decides what each button does.
constexpr std::array<HubButton, 4> kHubButtons{{
    {"Btn_eat", "uni_btn_eat", {330, 90}},
    {"Btn_nail", "uni_btn_nail", {510, 90}},
    {"Btn_shop", "uni_btn_shop", {330, -110}},
    {"Btn_games", "uni_btn_games", {510, -110}},
}};
constexpr Vector2 kBackAt{-570, 300};  // in every view: the child may leave from any of them
constexpr Vector2 kSoundAt{-450, 300};
constexpr Vector2 kHomeAt{-330, 300};     // the feeding view's way back to the stable
constexpr Vector2 kRound{100, 100};       // the kit's back button
constexpr Vector2 kRoundLarge{110, 110};  // the kit's sound, close and ok buttons

// The wardrobe: five category tabs in a row, six items in a 3 x 2 grid under them.
struct Category {
    // Picture names are built from it too: the tab asks for uni_tab_horn and the first item for
    // wr_horn_1, so a changed key needs renamed pictures.
    const char* key;  // in object names
    Product_use::Type_Product type;
};
// The row order sets both the number a tab sends to Show_Listpr, counted from 1, and the panel's
// place in List_Product, counted from 0. Tail is the fourth row, so its tab sends 4 and its panel
// sits at index 3.
constexpr std::array<Category, 5> kCategories{{
    {"horn", Product_use::Type_Product::Horn},
    {"head", Product_use::Type_Product::Head},
    {"nail", Product_use::Type_Product::Nail},
    {"tail", Product_use::Type_Product::Tail},
    {"wing", Product_use::Type_Product::Wing},
}};
// The tab centres come to 85, 205, 325, 445 and 565, so the middle tab stands over the middle item
// column. At 110 wide they leave gaps of 10, and the last ends at 620, inside the half width of
// 640.
constexpr float kTabY = 190.f, kTabX0 = 85.f, kTabStep = 120.f;
constexpr Vector2 kTab{110, 110};
// BuildItem reads this with the item number minus one, so UnicornRig::kItems must not pass six
// unless places are added.
constexpr std::array<Vector2, 6> kItemPlaces{{{145, 20}, {325, 20}, {505, 20}, {145, -170}, {325, -170}, {505, -170}}};
constexpr Vector2 kItem{150, 150};
constexpr Vector2 kItemPicture{120, 120};
constexpr Vector2 kDoneAt{570, 300};
// Items 1 to 3 of each category start unlocked, 4 to 6 wait for a video.
const std::vector<bool> kStartUnlocked = {true, true, true, false, false, false};

// The feeding view: the boxes right of the large head.
constexpr Vector2 kBox{240, 200};
constexpr Vector2 kAppleBoxAt{400, 110}, kWaterBoxAt{400, -150};
constexpr float kApple = 0.9f, kDrop = 0.8f;  // world units, the baked pictures / 100

// The minigame popup and the two picture notices.
constexpr Vector2 kPopup{820, 420};
constexpr Vector2 kGameButton{200, 200};
constexpr std::array<Vector2, 3> kGamePlaces{{{-250, -10}, {0, -10}, {250, -10}}};
// The 110 button ends exactly in the popup's corner: 355 + 55 = 410 and 155 + 55 = 210, half of
// 820 x 420.
constexpr Vector2 kPopupCloseAt{355, 155};
constexpr Vector2 kNotice{420, 320};
constexpr const char* kCatchScene = "Catch";

// The stage: where the two unicorns stand.
constexpr Vector2 kUnicornAt{-2.5f, -3.25f};
constexpr Vector2 kFeedingHeadAt{-2.3f, -0.3f};
// Higher orders draw in front: the wings go behind the body, the small head over it, and food over
// everything, including the feeding head, which uses kBodyOrder.
constexpr int kWingOrder = 1, kBodyOrder = 2, kHeadOrder = 3, kFoodOrder = 20;
constexpr int kMouthLayer = 8;

// ---- helpers

GameObject* Hidden(GameObject* g) {
    g->SetActive(false);
    // Handing the object back lets callers build, switch off and store it in one expression.
    return g;
}

// For pictures laid over something pressable, which would otherwise catch the press themselves.
// The Image is used without a check, so the object must have one.
void NoPress(GameObject* g) { g->GetComponent<Image>()->raycastTarget = false; }

// Each rig starts on "idle", so any skeleton data passed in must contain an animation of that
// name.
SkeletonAnimation* Skeleton(GameObject* g, SkeletonDataPtr data, int order) {
    auto* s = g->AddComponent<SkeletonAnimation>();
    s->skeletonData = std::move(data);
    s->startingAnimation = "idle";
    s->sortingOrder = order;
    return s;
}

// The lambda may run long after this call has returned, so it keeps its own copies of the picture
// name and size.
TemplateRef Food(const std::string& name, const std::string& picture, float size) {
    return MakeTemplate(name, [picture, size](GameObject& g) { kit::Sprite(&g, picture, {size, size}, kFoodOrder); });
}

// A notice in pictures over a shade; a press anywhere closes it.
GameObject* Notice(World& w, const std::string& name, Transform* ui, const std::string& picture, GameObject* hub) {
    GameObject* panel = kit::ModalPanel(w, name, ui);
    // The panel is its own button and hands itself to Exit. Its picture ignores presses, so a
    // press on the picture reaches the panel as well.
    panel->AddComponent<Button>()->onClick.Add(hub, "Exit", {Arg{panel}});
    NoPress(kit::ImageElement(w, name + "_picture", panel->transform(), picture, {0, 0}, kNotice));
    return panel;
}

// ---- the parts

void BuildUnicorn(World& w, GameObject* root, GameMenu_control& hub) {
    GameObject* unicorn = kit::Marker(w, "Unicorn", root, kUnicornAt);
    hub.Unicorn = unicorn;
    auto* look = unicorn->AddComponent<Unicorn_fashion>();
    look->Horns = UnicornRig::Horns();
    look->Hairs = UnicornRig::Hairs();
    look->Heads = UnicornRig::Heads();
    look->Nails = UnicornRig::Nails();
    look->Tails = UnicornRig::Tails();
    look->Ske_anim = Skeleton(unicorn, UnicornRig::Body(), kBodyOrder);
    GameObject* head = kit::Marker(w, "Ske_anim_Head", unicorn, {UnicornRig::kHeadX, UnicornRig::kHeadY});
    look->Ske_anim_Head = Skeleton(head, UnicornRig::Head(), kHeadOrder);
    const std::vector<std::string> wings = UnicornRig::WingPictures();
    // Makes one wing object more than there are pictures. Index 0 is the plain Wing() rig, also
    // kept as ske_anim_wing, and index k shows wings[k - 1]; three pictures would give four
    // objects, 0 to 3. All start hidden, so whatever shows a wing must activate it through
    // Wing_anim.
    for (std::size_t k = 0; k <= wings.size(); ++k) {
        GameObject* wing =
            kit::Marker(w, "Wing_anim" + std::to_string(k), unicorn, {UnicornRig::kWingX, UnicornRig::kWingY});
        SkeletonAnimation* flap =
            Skeleton(wing, k == 0 ? UnicornRig::Wing() : UnicornRig::WingOf(wings[k - 1]), kWingOrder);
        if (k == 0) look->ske_anim_wing = flap;
        look->Wing_anim.push_back(Hidden(wing));
    }
}

void BuildFeeding(World& w, GameObject* root, Transform* ui, GameMenu_control& hub) {
    hub.Bg_eat = Hidden(kit::Backdrop(w, root, "uni_bg_eat", "Bg_eat"));
    GameObject* big = kit::Marker(w, "Unicorn_head", root, kFeedingHeadAt);
    auto* head = big->AddComponent<Unicorn_head>();
    head->Horns = UnicornRig::BigHorns();
    head->Hairs = UnicornRig::BigHairs();
    head->Heads = UnicornRig::BigHeads();
    head->Heads_2 = UnicornRig::BigHeads2();
    head->Ske_anim = Skeleton(big, UnicornRig::FeedingHead(), kBodyOrder);
    // The mouth is a child of the large head, so its offset is relative to the head and it is
    // hidden together with it below. As a trigger on a layer of its own, it can detect food
    // without acting as an obstacle.
    GameObject* mouth = kit::Marker(w, "Mouth", big, {UnicornRig::kMouthX, UnicornRig::kMouthY});
    mouth->layer = kMouthLayer;
    auto* area = mouth->AddComponent<BoxCollider2D>();
    area->size = {UnicornRig::kMouthW, UnicornRig::kMouthH};
    area->isTrigger = true;
    hub.Unicorn_head = Hidden(big);

    GameObject* boxes = kit::Element(w, "Eat_Obj", ui, {0, 0}, {1280, 720});
    // Both boxes receive the same apple and water templates; only My_food tells them apart.
    const std::vector<TemplateRef> apples = {Food("Apple0", "uni_apple_0", kApple),
                                             Food("Apple1", "uni_apple_1", kApple),
                                             Food("Apple2", "uni_apple_2", kApple)};
    const TemplateRef water = Food("Water", "uni_drop", kDrop);
    const std::pair<const char*, Food_box::Food_Type> kinds[] = {{"Box_apple", Food_box::Food_Type::Apple},
                                                                 {"Box_water", Food_box::Food_Type::Water}};
    for (const auto& [name, kind] : kinds) {
        const bool apple = kind == Food_box::Food_Type::Apple;
        GameObject* g = kit::ImageElement(w, name, boxes->transform(), apple ? "uni_box_apple" : "uni_box_water",
                                          apple ? kAppleBoxAt : kWaterBoxAt, kBox);
        auto* box = g->AddComponent<Food_box>();
        box->My_food = kind;
        box->Apple = apples;
        box->Water = water;
    }
    GameObject* hubObject = hub.gameObject();
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_home", boxes->transform(), "uni_btn_home", kHomeAt, kRound, hubObject, "Home_Main"));
    hub.Eat_Obj = Hidden(boxes);
}

// One item button: its glow under the mark (Logo) that a press hides, the item's picture and
// the lock overlay.
void BuildItem(World& w, Transform* panel, const Category& c, int i) {
    const std::string n = std::string(c.key) + "_" + std::to_string(i);
    GameObject* g = kit::ImageElement(w, "Item_" + n, panel, "uni_item_glow", kItemPlaces[i - 1], kItem);
    auto* item = g->AddComponent<Product_use>();
    // Counted from 1, like the picture names and the no-wings test below.
    item->i = i;
    item->My_Product = c.type;
    // The children are added from bottom to top: plate, picture, lock. None of them takes presses,
    // so a press anywhere on the item reaches the button on g.
    GameObject* logo = kit::ImageElement(w, "Logo_" + n, g->transform(), "uni_item_plate", {0, 0}, kItem);
    NoPress(logo);
    NoPress(kit::ImageElement(w, "Pic_" + n, g->transform(), "wr_" + n, {0, 0}, kItemPicture));
    GameObject* lock = kit::ImageElement(w, "Lock_" + n, g->transform(), "uni_item_locked", {0, 0}, kItem);
    NoPress(lock);
    item->Logo = logo;
    item->Buy_obj = lock;
    Button* button = g->AddComponent<Button>();
    // Wing item 1 is the no-wings item: it needs no unlock.
    if (c.type == Product_use::Type_Product::Wing && i == 1)
        button->onClick.Add(g, "Use_default", {Arg{std::string("0")}});
    else
        button->onClick.Add(g, "Select_use");
    // Held as a Ref and tested at each press, because the listener could outlive the plate. The
    // plate is hidden whichever operation was added above, with no look at the lock.
    Ref<GameObject> mark(logo);
    button->onClick.AddListener([mark] {
        if (mark) mark->SetActive(false);
    });
}

void BuildWardrobe(World& w, Transform* ui, GameMenu_control& hub) {
    GameObject* view = kit::Element(w, "Shop_obj", ui, {0, 0}, {1280, 720});
    view->AddComponent<Product_manager>();
    auto* shop = view->AddComponent<Shop_control>();
    // The tabs sit in an element of their own beside the item panels, so hiding a panel leaves
    // them in place.
    GameObject* tabs = kit::Element(w, "Products", view->transform(), {0, 0}, {1280, 720});
    shop->Products = tabs;
    for (std::size_t k = 0; k < kCategories.size(); ++k) {
        const Category& c = kCategories[k];
        kit::Pressable(w, std::string("Tab_") + c.key, tabs->transform(), std::string("uni_tab_") + c.key,
                       {kTabX0 + kTabStep * static_cast<float>(k), kTabY}, kTab, view, "Show_Listpr",
                       {Arg{static_cast<int>(k) + 1}});
        GameObject* panel = kit::Element(w, std::string("List_") + c.key, view->transform(), {0, 0}, {1280, 720});
        for (int i = 1; i <= UnicornRig::kItems; ++i) BuildItem(w, panel->transform(), c, i);
        shop->List_Product.push_back(Hidden(panel));
    }
    // Assignment copies the vector, so unlocking an item in one category leaves the other four
    // lists alone.
    for (std::vector<bool>* list :
         {&shop->list_unicorn.list_horn, &shop->list_unicorn.list_head, &shop->list_unicorn.list_nail,
          &shop->list_unicorn.list_tail, &shop->list_unicorn.list_wing})
        *list = kStartUnlocked;
    // Sends true to the same operation that the stable's shop button calls with false.
    kit::Pressable(w, "Btn_done", view->transform(), "button_ok", kDoneAt, kRoundLarge, hub.gameObject(),
                   "Tran_funtion", {Arg{true}});
    hub.Shop_obj = Hidden(view);
}

void BuildPopups(World& w, Transform* ui, GameMenu_control& hub) {
    GameObject* hubObject = hub.gameObject();
    GameObject* soon = Notice(w, "Coming_soon", ui, "uni_soon", hubObject);
    // Unlike the notice above, this one closes through a button of its own, calling
    // back_nointernet instead of Exit. The button's top edge is at -240 + 55 = -185, 25 below the
    // picture's edge at -160.
    hub.pn_nointernet = kit::ModalPanel(w, "pn_nointernet", ui);
    NoPress(kit::ImageElement(w, "Novideo_picture", hub.pn_nointernet->transform(), "uni_novideo", {0, 0}, kNotice));
    kit::BackKeyPresses(kit::Pressable(w, "Btn_back_nointernet", hub.pn_nointernet->transform(), "button_close",
                                       {0, -240}, kRoundLarge, hubObject, "back_nointernet"));

    GameObject* popup = kit::ModalPanel(w, "Popup_game", ui);
    NoPress(kit::ImageElement(w, "Popup_plate", popup->transform(), "uni_popup", {0, 0}, kPopup));
    struct Game {
        const char* name;
        const char* picture;
        int regime;  // Get_game: 1 water, 0 apples, -1 none
    };
    const Game games[] = {{"Btn_apples", "uni_game_apples", 0},
                          {"Btn_water", "uni_game_water", 1},
                          {"Btn_runner", "uni_game_runner", -1}};
    // The press handlers are added in the order they must run: choose the regime, hide the popup,
    // open the scene. Btn_water sends true and opens Catch, Btn_apples sends false and opens
    // Catch, and Btn_runner skips Get_game and opens Runner.
    for (std::size_t k = 0; k < 3; ++k) {
        GameObject* b =
            kit::ImageElement(w, games[k].name, popup->transform(), games[k].picture, kGamePlaces[k], kGameButton);
        Button* button = b->AddComponent<Button>();
        // The regime first: the catching game reads it when it is created.
        if (games[k].regime >= 0) button->onClick.Add(hubObject, "Get_game", {Arg{games[k].regime == 1}});
        // The stable shows again without the popup when the game goes back to it.
        Ref<GameObject> shown(popup);
        button->onClick.AddListener([shown] {
            if (shown) shown->SetActive(false);
        });
        // Each game is a scene of its own; the stable waits hidden under it.
        button->onClick.Add(hubObject, "Open_game", {Arg{std::string(games[k].regime >= 0 ? kCatchScene : "Runner")}});
    }
    kit::BackKeyPresses(kit::Pressable(w, "Btn_close_popup", popup->transform(), "button_close", kPopupCloseAt,
                                       kRoundLarge, hubObject, "Exit", {Arg{popup}}));
    hub.Popup_game = popup;
    // The stable view's buttons: feeding, the hoof repair, the wardrobe and the games.
    GameObject* bar = hub.Menu_obj.get();
    // Matched by index with kHubButtons: the third row, Btn_shop, gets Tran_funtion with false. A
    // fifth button there needs an entry in both arrays here, or the loop reads past their ends.
    const char* ops[] = {"Eat", "Fix_Nail", "Tran_funtion", "Minigame"};
    const std::vector<Arg> args[] = {{}, {}, {Arg{false}}, {}};
    for (std::size_t k = 0; k < kHubButtons.size(); ++k)
        kit::Pressable(w, kHubButtons[k].name, bar->transform(), kHubButtons[k].picture, kHubButtons[k].at, kHubButton,
                       hubObject, ops[k], args[k]);
    // Drawn last, so that they lie over every view.
    popup->transform()->SetAsLastSibling();
    // Each call moves its panel above the previous one, so pn_nointernet ends on top, then the
    // notice, then the games popup.
    soon->transform()->SetAsLastSibling();
    hub.pn_nointernet->transform()->SetAsLastSibling();
}

}  // namespace

void BuildGameplay(World& w) {
    const kit::Stage stage = kit::GameRoot(w, "Gameplay");
    GameObject* root = stage.root;
    Transform* ui = stage.ui->transform();
    auto* hub = root->AddComponent<GameMenu_control>();
    hub->scene = root;

    hub->Bg_menu = kit::Backdrop(w, root, "uni_bg_stable", "Bg_menu");
    // Uses the same picture as Bg_menu, so the backdrop looks unchanged whichever of the two is
    // active.
    hub->BG_Nail = Hidden(kit::Backdrop(w, root, "uni_bg_stable", "BG_Nail"));
    hub->Make_Nail = Hidden(kit::Marker(w, "Make_Nail", root, {0, 0}));
    BuildUnicorn(w, root, *hub);
    BuildFeeding(w, root, ui, *hub);

    // Must be set before BuildPopups, which takes this pointer unchecked as the parent of the four
    // big buttons.
    hub->Menu_obj = kit::Element(w, "Menu_obj", ui, {0, 0}, {1280, 720});
    // Parented to the interface root and not to Menu_obj, so it stays when the stable's own
    // buttons are hidden.
    kit::BackKeyPresses(kit::Pressable(w, "Btn_back", ui, "button_back", kBackAt, kRound, root, "back"));
    // BuildHoof receives only the world and the hub, so the hoof view's objects are stored in the
    // hub before it is called.
    hub->Make_NailUI = Hidden(kit::Element(w, "Make_NailUI", ui, {0, 0}, {1280, 720}));
    BuildHoof(w, *hub);
    BuildWardrobe(w, ui, *hub);
    hub->Sound_on = "button_sound_on";
    hub->Sound_off = "button_sound_off";
    hub->Sound = kit::Pressable(w, "Sound", ui, "button_sound_on", kSoundAt, kRoundLarge, root, "Sound_Mode");
    BuildPopups(w, ui, *hub);
}

// Finds the stable through the hub's static Instance and ignores the id. With no live hub it
// changes nothing and returns false.
bool ReshowGameplay(int) {
    GameMenu_control* hub = GameMenu_control::Instance.get().get();
    if (!hub) return false;
    hub->Show_again();
    return true;
}

}  // namespace kp::unicornscene
