/*
 * Ties each unlock list to the name it is stored under; renaming one of these names would cut off
 * the flags already saved under it.
 */
#include "minigames/dressup/Data_Princess.h"

#include "engine/storage/RecordFields.h"

namespace kp {

void Data_Princess::Fields(RecordFields& fields) {
    fields.Field("list_da", list_da);
    fields.Field("list_mu", list_mu);
    fields.Field("list_tui", list_tui);
    fields.Field("list_gangtay", list_gangtay);
    fields.Field("list_toc", list_toc);
    fields.Field("list_vay", list_vay);
    fields.Field("list_vong", list_vong);
    fields.Field("list_giay", list_giay);
}

}  // namespace kp
