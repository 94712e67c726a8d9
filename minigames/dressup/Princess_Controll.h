// dressup: the dress-up scene's controller: the princess's skeleton display, the attachment
// names of every slot by item index, the stored outfit and the unlock record. It survives
// scene loads; the menu shows its root again on later openings.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "minigames/dressup/Data_Princess.h"

namespace kp {

class GameObject;
class SkeletonAnimation;

class Princess_Controll : public Behaviour {
    KP_CLASS(Princess_Controll)
public:
    using Table = std::vector<std::string> Princess_Controll::*;

    // The live controller, set when created.
    static RunStatic<Ref<Princess_Controll>> Instance;
    // Stored-settings key of the outfit: item indices joined by "/", field 0 skin, 1 hat, 2 bag,
    // 3 gloves, 4 hair, 5 dress, 6 necklace, 7 shoes.
    static const std::string Key_StylePrincess;
    // Stored-settings key of the unlock record.
    static const std::string kRecordKey;
    // The outfit fields every save writes.
    static constexpr int kOutfitFields = 8;

    // One row of the outfit: a field of the outfit string dresses a slot from a table.
    struct SlotRow {
        int field;
        const char* slot;
        Table table;
    };
    // The order the whole outfit is applied in.
    static const std::vector<SlotRow>& OutfitRows();

    // Attachment names by item index, for the slot named in the comment.
    std::vector<std::string> dau;         // "Dau" (head), by skin
    std::vector<std::string> chan;        // "chan" (legs), by skin
    std::vector<std::string> co;          // "co" (neck), by skin
    std::vector<std::string> cotay_trai;  // "co tay trai" (left wrist), by dress
    std::vector<std::string> cotay_phai;  // "co tay phai" (right wrist), by dress
    std::vector<std::string> gang_trai;   // "gang tay trai" (left glove), by gloves
    std::vector<std::string> gang_phai;   // "gang tay phai" (right glove), by gloves
    std::vector<std::string> tay_trai;    // "tay trai" (left arm), by skin
    std::vector<std::string> tayphai;     // "tay  phai" (right arm; two blanks), by skin
    std::vector<std::string> giay;        // "giay" (shoes), by shoes
    std::vector<std::string> mu;          // "mu" (hat), by hat
    std::vector<std::string> toc;         // "toc" (hair), by hair
    std::vector<std::string> vay;         // "vay" (dress), by dress
    std::vector<std::string> tui;         // "tui" (bag), by bag
    std::vector<std::string> daychuyen;   // "vong" (necklace), by necklace
    std::vector<std::string> mat_trai;    // "mat trai" (left eye), by hair
    std::vector<std::string> mat_phai;    // "mat phai" (right eye), by hair

    Ref<SkeletonAnimation> princess_ani;
    // The outfit fields, split from the stored outfit string.
    std::vector<std::string> Styles;
    Ref<GameObject> img_bottom;
    // The item panels, one per category tab.
    Ref<GameObject> img_da, img_mu, img_tui, img_gangtay, img_toc, img_vay, img_vong, img_giay;
    // A category tab's button and its face when closed and when open.
    struct TabFace {
        Ref<GameObject> button;
        std::string closed;
        std::string open;
    };
    // The tabs in BTn order; the open one wears its open face.
    std::vector<TabFace> tabs;
    Ref<GameObject> scene;
    Ref<GameObject> pn_nointernet;
    // Content: the flags the scene starts with (array lengths and free items); replaced by the
    // stored record when there is one.
    Data_Princess list_princess;

    // Replaces list_princess by the stored record, when there is one.
    void Load_data();
    // Dresses the princess in the whole stored outfit.
    void Update_skin();
    // Sets the setup attachment of one slot of the display's skeleton and rebuilds the display,
    // so the change shows at once. A slot the skeleton lacks is logged and changes nothing.
    void Update_skin(const std::string& attachment, const std::string& slot, SkeletonAnimation* display);
    // Sets outfit field `index` to `text` and stores fields 0 to 7.
    void Save_data(int index, const std::string& text);
    // Stores list_princess.
    void Save_data();
    // Category tab 1 to 8: shows the bottom bar and that tab's panel only, and marks that tab
    // open (any other id: no panel, no tab open).
    void BTn(int id);
    void Back();
    void back_NoInternet();
    void reward_fullads();

    void Awake() override;
    void OnDestroy() override;

private:
    // Update_skin by name: the display is the skeleton on `display`.
    void Update_skin_on(const std::string& attachment, const std::string& slot, GameObject* display);
    // For each outfit field, how many items its tables hold.
    std::vector<int> FieldSizes() const;

    bool duplicate_ = false;
};

}  // namespace kp
