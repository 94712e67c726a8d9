// unicorn: the large head of the feeding view: wears the horn and head items of the style
// string, follows a dragged piece of food with the pointer and eats it at the mouth.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "unicorn/Food_box.h"

namespace kp {

class GameObject;
class SkeletonAnimation;

class Unicorn_head : public Behaviour {
    KP_CLASS(Unicorn_head)
public:
    static constexpr const char* kAppleKey = "Key_Apple";
    static constexpr const char* kWaterKey = "Key_Water";
    static constexpr int kMouthLayerMask = 1 << 8;  // the mouth's collider is on physics layer 8
    static constexpr int kBitesPerBell = 20;
    // The live head, set before its first frame.
    static RunStatic<Ref<Unicorn_head>> Instance;
    // Bites and drinks since the last bell, for the run.
    static RunStatic<int> EatApple;
    static RunStatic<int> Drinkwater;

    std::vector<std::string> Horns, Hairs, Heads, Heads_2;  // attachment names by style value
    std::vector<std::string> Styles;
    Ref<SkeletonAnimation> Ske_anim;
    std::string idleAnimation = "idle";  // content: what the head plays when it is not eating
    int Apple_count = 0, Water_count = 0;
    bool Had_Food = false;
    Ref<GameObject> Food;
    Food_box::Food_Type Current_food = Food_box::Food_Type::Apple;

    // Refreshes the head's look from the style string.
    void Update_skin();
    // One skin slot update: attachment `str` on slot `slot` of the skeleton on object `ske`.
    void Update_Skin(std::string str, std::string slot, GameObject* ske);

    // The pointer's world point through the main camera, z 0.
    static Vector3 PointerWorld();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Release();
    void Swallow();
    void LoadStock();
};

}  // namespace kp
