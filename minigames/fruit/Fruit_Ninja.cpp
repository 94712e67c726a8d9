/*
 * Keeps the fruit game going, one throw at a time, and holds the score. Init_Fruit uses up the
 * permission in is_init; a fruit that is sliced or missed sets it again and calls Init_Fruit for
 * the next, so no Update is needed here. Start makes the first throw. Score changes pass through
 * load_text, and Back hides the scene and shows the menu.
 */
#include "minigames/fruit/Fruit_Ninja.h"

#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {

RunStatic<Ref<Fruit_Ninja>> Fruit_Ninja::Instance;

namespace {
constexpr int kBackPlacement = 4;

// A marker that is not set counts as x = 0.
float XOf(const Ref<GameObject>& g) { return g ? g->transform()->position().x : 0.f; }
}  // namespace

const ClassInfo& Fruit_Ninja::StaticClass() {
    static const ClassInfo info("Fruit_Ninja", {
                                                   KP_OP(Fruit_Ninja, Init_Fruit),
                                                   KP_OP(Fruit_Ninja, Load_data),
                                                   KP_OP(Fruit_Ninja, load_text),
                                                   KP_OP(Fruit_Ninja, Back),
                                               });
    return info;
}

void Fruit_Ninja::Awake() {
    if (Fruit_Ninja* live = Instance.get().get(); live && live != this) {
        // A second copy of the scene: the live controller keeps the game.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Instance = Ref<Fruit_Ninja>(this);
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void Fruit_Ninja::Start() {
    // Keeps a copy that is already marked for destruction from throwing a fruit of its own.
    if (duplicate_) return;
    is_init = true;
    Init_Fruit();
}

void Fruit_Ninja::OnDestroy() {
    // A destroyed duplicate must leave the live controller registered.
    if (Instance.get().get() == this) Instance = Ref<Fruit_Ninja>();
}

void Fruit_Ninja::Init_Fruit() {
    if (!is_init) return;
    // Cleared before the checks below, so a throw that fails uses up the permission too; the next
    // call needs is_init set again.
    is_init = false;
    if (fruit_Obj.empty()) {
        Debug::Log("Fruit_Ninja: no fruit kinds to throw");
        return;
    }
    // The upper end is exclusive for whole numbers: five kinds give an index from 0 to 4.
    const int kind = Random::Range(0, static_cast<int>(fruit_Obj.size()));
    const float x = Random::Range(XOf(pos_left), XOf(pos_right));
    const float y = pos_init ? pos_init->transform()->position().y : 0.f;
    GameObject* fruit = Instantiate(fruit_Obj[static_cast<std::size_t>(kind)], {x, y, 0.f}, Quaternion::Identity());
    if (!fruit) return;
    if (pos_parent) fruit->transform()->SetParent(pos_parent->transform(), true);
    // Comes after the change of parent, so the local scale is kFruitScale under whichever parent
    // is set.
    fruit->transform()->SetLocalScale({kFruitScale, kFruitScale, kFruitScale});
}

void Fruit_Ninja::Load_data() {
    count_hit = 0;
    load_text();
}

void Fruit_Ninja::load_text() {
    if (txt_ani) txt_ani->Play("Score_fruit");
    if (txt_score) txt_score->text = std::to_string(count_hit);
}

void Fruit_Ninja::AddHit() {
    // The count stops at 2147483647, since overflow of a signed integer is undefined.
    if (count_hit < std::numeric_limits<std::int32_t>::max()) ++count_hit;
    load_text();
}

void Fruit_Ninja::Back() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    // The ad depends on the remote setting being exactly 1; without a remote controller none is
    // shown.
    if (remote && remote->ads_mini_game == 1)
        if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kBackPlacement);
    // Done before the menu is looked up, so the scene closes even without a live menu.
    if (scene) scene->SetActive(false);
    MenuDemoControl* menu = MenuDemoControl::Instance.get().get();
    if (!menu) {
        Debug::Log("Fruit_Ninja: no live menu to go back to");
        return;
    }
    if (menu->menu) menu->menu->SetActive(true);
    menu->set_rate();
}

}  // namespace kp
