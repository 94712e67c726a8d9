// unicorn: the wardrobe: five category panels of item buttons, the category chooser, and the
// unlock record of every item.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "unicorn/data_unicorn.h"

namespace kp {

class GameObject;

class Shop_control : public Behaviour {
    KP_CLASS(Shop_control)
public:
    static constexpr const char* Key_Horn = "Key_Horn_";
    static constexpr const char* Key_Head = "Key_Head_";
    static constexpr const char* Key_Nail = "Key_Nail_";
    static constexpr const char* Key_Tail = "Key_Tail_";
    static constexpr const char* Key_Wing = "Key_Wing_";
    // Set before its first frame.
    static RunStatic<Ref<Shop_control>> Instance;

    std::vector<Ref<GameObject>> List_Product;  // the five category panels
    Ref<GameObject> Products;                   // the category chooser
    int i = 0;                                  // the open panel, 0..4
    data_unicorn list_unicorn;                  // content: the start record; then the record in memory

    // Opens category panel `index` (1..5), hiding the others.
    void Show_Listpr(int index);
    void Back();
    void Load_data();
    void Save_data();
    void Set_active(int index);
    void Update_Horn(int i);
    void Update_Head(int i);
    void Update_Nail(int i);
    void Update_Tail(int i);
    void Update_Wing(int i);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    data_unicorn start_;  // the content's record, the defaults of a short or unreadable one
    bool haveStart_ = false;
};

}  // namespace kp
