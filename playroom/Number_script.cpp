/*
 * Turns pointer events on one item into the two ends of a drag, which it leaves in Play_game3's
 * Number_start and Number_end. The first unused item pressed becomes the start and plays its clip;
 * after that, an unused item under the pointer becomes the end. Use bars an item from both roles.
 * The line is drawn only when DrawTo or Collapse is called, not by the pointer handlers.
 */
#include "playroom/Number_script.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "playroom/Play_game3.h"

namespace kp {

const ClassInfo& Number_script::StaticClass() {
    static const ClassInfo info("Number_script");
    return info;
}

void Number_script::Start() {
    if (line) line->SetPositionCount(2);
}

Vector3 Number_script::Anchor() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y, 0.f};
}

void Number_script::Setup(int number, bool use, std::string sp, ClipPtr _clip) {
    Number = number;
    Use = use;
    if (My_Im) {
        My_Im->sprite = std::move(sp);
        My_Im->SetNativeSize();
    }
    clip = std::move(_clip);
    Pos1 = Pos2 = Anchor();
}

void Number_script::Collapse(Vector3 at) {
    if (!line) return;
    // This may be called before Start has given the line its two points.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, at);
    line->SetPosition(1, at);
}

void Number_script::DrawTo(Vector3 end) {
    if (!line) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, Pos1);
    line->SetPosition(1, end);
}

void Number_script::OnPointerEnter(PointerEventData& eventData) { Entered(eventData.pressed); }

void Number_script::OnPointerDown(PointerEventData&) { Entered(true); }

void Number_script::Entered(bool pressed) {
    Play_game3* game = Play_game3::Instance.get().get();
    if (!game) return;
    if (!game->Number_start) {
        // A mouse passing over without a press starts nothing.
        if (!pressed || Use) return;
        Use = true;
        // Laid out by now: the anchor taken at set-up may predate the first layout.
        Pos1 = Anchor();
        if (Ad_Source) {
            Ad_Source->clip = clip;
            Ad_Source->Play();
        }
        game->Number_start = this;
    } else if (!Use) {
        // The start item has Use set, so it cannot become its own end.
        game->Number_end = this;
    }
}

void Number_script::OnPointerExit(PointerEventData& eventData) {
    // A finger lifted off the item leaves it too; that release still pairs over this item.
    if (!eventData.pressed) return;
    Play_game3* game = Play_game3::Instance.get().get();
    // Withdraws only its own claim: if another item was entered before this exit arrived,
    // Number_end already names that one and must stay.
    if (game && game->Number_start && !Use && game->Number_end.get() == this) game->Number_end = nullptr;
}

}  // namespace kp
