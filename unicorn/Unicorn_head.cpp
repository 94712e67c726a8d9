/*
 * Runs the feeding head: its look, the food held by the pointer and the stock of apples and water.
 * Enabling it reloads stock and look, and Update moves the held food until the button is let go.
 * Release then tests for the mouth, and a hit leads to Swallow, which plays the bite, counts it
 * and saves the stock. Disabling it destroys any food still held.
 */
#include "unicorn/Unicorn_head.h"

#include <algorithm>
#include <climits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/Prefs.h"
#include "unicorn/SkinSlot.h"
#include "unicorn/StableSound.h"
#include "unicorn/UnicornStyle.h"

namespace kp {
namespace {

constexpr float kMouthRayLength = 100.f;

// One less, stopping at the lowest integer: the stock may go below 0 but never wraps.
int OneLess(int v) { return v == INT_MIN ? v : v - 1; }

}  // namespace

RunStatic<Ref<Unicorn_head>> Unicorn_head::Instance;
// These two are static, so closing the view or replacing the head does not restart the count
// towards the bell.
RunStatic<int> Unicorn_head::EatApple;
RunStatic<int> Unicorn_head::Drinkwater;

const ClassInfo& Unicorn_head::StaticClass() {
    static const ClassInfo info("Unicorn_head", {
                                                    KP_OP(Unicorn_head, Update_skin),
                                                    KP_OP(Unicorn_head, Update_Skin),
                                                });
    return info;
}

void Unicorn_head::Awake() { Instance = Ref<Unicorn_head>(this); }

void Unicorn_head::Start() {
    Instance = Ref<Unicorn_head>(this);
    LoadStock();
}

// The stock is read again at every opening: the catching game refills it while the head is away.
void Unicorn_head::OnEnable() {
    LoadStock();
    Update_skin();
}

void Unicorn_head::OnDisable() {
    // A piece still in the hand when the view closes would float over the next view.
    if (Food) Destroy(Food.get());
    Food = Ref<GameObject>();
    Had_Food = false;
}

void Unicorn_head::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Unicorn_head>();
}

void Unicorn_head::LoadStock() {
    Apple_count = Prefs::GetInt(kAppleKey);
    Water_count = Prefs::GetInt(kWaterKey);
}

void Unicorn_head::Update_skin() {
    Styles = UnicornStyle::ReadStored();
    // One head value picks from three lists at once, so the shortest sets the limit: sizes 6, 6
    // and 5 allow values 0 to 4.
    std::size_t heads = std::min({Hairs.size(), Heads.size(), Heads_2.size()});
    // Just two sizes are passed, so v holds two entries and only Horn and Head may index it.
    const std::vector<int> v =
        UnicornStyle::Load({static_cast<int>(Horns.size()), static_cast<int>(heads)}, "Unicorn_head");
    const std::pair<const std::vector<std::string>*, const char*> horn{&Horns, "s 2"};
    const std::pair<const std::vector<std::string>*, const char*> parts[] = {
        {&Hairs, "t 1"}, {&Heads, "b1 1"}, {&Heads_2, "b 1 2"}};
    if (const std::string* a = SkinSlot::At(*horn.first, v[UnicornStyle::Horn], "Horns"))
        SkinSlot::Update(Ske_anim.get(), horn.second, *a, "Unicorn_head");
    for (const auto& [list, slot] : parts)
        if (const std::string* a = SkinSlot::At(*list, v[UnicornStyle::Head], slot))
            SkinSlot::Update(Ske_anim.get(), slot, *a, "Unicorn_head");
}

void Unicorn_head::Update_Skin(std::string str, std::string slot, GameObject* ske) {
    SkinSlot::Update(ske ? ske->GetComponent<SkeletonAnimation>() : nullptr, slot, str, "Unicorn_head");
}

Vector3 Unicorn_head::PointerWorld() {
    const Camera* camera = Camera::main();
    // With no main camera the raw pointer position is used unconverted.
    Vector3 p = camera ? camera->ScreenToWorldPoint(Input::mousePosition()) : Input::mousePosition();
    p.z = 0.f;
    return p;
}

void Unicorn_head::Update() {
    if (Had_Food && Food) Food->transform()->SetPosition(PointerWorld());
    // Runs after the move above, so food let go this frame has already reached the pointer.
    if (Input::GetMouseButtonUp(0) && Had_Food) Release();
    // Back to the idle loop once a bite is chewed.
    if (SkeletonAnimation* ske = Ske_anim.get()) {
        const TrackEntry* t = ske->GetCurrent(0);
        // The idle loop itself is excluded, otherwise it could be restarted whenever its entry
        // reports complete. An empty idleAnimation leaves the last animation in place.
        if (t && t->complete && t->animation != idleAnimation && !idleAnimation.empty())
            ske->SetAnimation(0, idleAnimation, true);
    }
}

void Unicorn_head::Release() {
    Had_Food = false;
    const Vector3 at = PointerWorld();
    // The direction is zero, so the test is made at the pointer's own point, and the mask limits
    // it to the mouth's layer.
    const RaycastHit2D hit = Physics2D::Raycast({at.x, at.y}, {0.f, 0.f}, kMouthRayLength, kMouthLayerMask);
    if (hit && hit.transform) Swallow();
    // The food goes whether or not it reached the mouth, but a miss skips Swallow and so costs no
    // stock.
    if (Food) Destroy(Food.get());
    Food = Ref<GameObject>();
}

void Unicorn_head::Swallow() {
    // Played without looping, so that it can complete and let Update return to idle.
    if (SkeletonAnimation* ske = Ske_anim.get()) ske->SetAnimation(0, "Eat", false);
    const bool apple = Current_food == Food_box::Food_Type::Apple;
    StableSound::Open(apple ? "310_BiteSound" : "301_EyeDropSound");
    // A reference, so the increment and the reset both land in the counter of the food just eaten.
    // The bite that takes 19 to 20 rings the bell and sets it back to 0.
    int& count = apple ? EatApple.get() : Drinkwater.get();
    count += 1;
    if (count >= kBitesPerBell) {
        StableSound::Open("289_Bell");
        count = 0;
    }
    int& stock = apple ? Apple_count : Water_count;
    stock = OneLess(stock);
    // Saved at each bite, because LoadStock overwrites the member counts from Prefs at the next
    // opening.
    Prefs::SetInt(apple ? kAppleKey : kWaterKey, stock);
}

}  // namespace kp
