// unicorn: the stable unicorn's look: the items of the stored style string drawn on its body,
// head and wing skeletons, and the style string stored when the child picks an item.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;
class SkeletonAnimation;

class Unicorn_fashion : public Behaviour {
    KP_CLASS(Unicorn_fashion)
public:
    static constexpr const char* Key_StyleUnicorn = "Key_StyleUnicorn";
    // The live look, set before its first frame.
    static RunStatic<Ref<Unicorn_fashion>> Instance;

    std::vector<std::string> Horns, Heads, Nails, Tails, Hairs;  // attachment names by style value
    std::vector<std::string> Styles;                             // the style string split at "/"
    std::vector<Ref<GameObject>> Wing_anim;                      // wing objects; entry 0 carries ske_anim_wing
    Ref<SkeletonAnimation> ske_anim_wing;
    Ref<SkeletonAnimation> Ske_anim;       // body: horn, hooves, tail
    Ref<SkeletonAnimation> Ske_anim_Head;  // head: hair, head piece
    int Wing_index = -1;                   // the shown entry of Wing_anim, -1 for none

    // Redraws the whole look from the stored style string.
    void Update_Skin();
    // One skin slot update: attachment `str` on slot `slot` of the skeleton on object `ske`.
    void Update_Skin(std::string str, std::string slot, GameObject* ske);
    void Update_Skin(const std::string& str, const std::string& slot, SkeletonAnimation* ske);
    // Sets style field `index` to `str` and stores the style string.
    void Save_data(int index, std::string str);

    // Item `item` (0-based) of each category, as the wardrobe's buttons put it on.
    void WearHorn(int item);
    void WearHead(int item);
    void WearNail(int item);
    void WearTail(int item);
    // Wing item `i` (1-based, 2 or more): the wing table of the wardrobe.
    void WearWing(int i);
    void HideWings();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowWing(int entry);
    std::vector<int> values_;  // the last redraw's reading of the style string, bad fields as 0
};

}  // namespace kp
