/*
 * Deals pairs of equal numbers to digit items and picture items, then lets the player join them
 * with a drawn line. While Number_start is set, Update stretches its line to the pointer, and
 * letting go of the button passes control to Release. That compares the numbers of Number_start
 * and Number_end, and either keeps the line or collapses it. Value_target counts the pairs found;
 * the last one deals a new round.
 */
#include "playroom/Play_game3.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "playroom/Number_script.h"

namespace kp {
namespace {

// Returns a copy, or a default value such as an empty reference when the index is out of range, so
// callers need only one null check.
template <class T>
T Entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : T{};
}

}  // namespace

RunStatic<Ref<Play_game3>> Play_game3::Instance;

const ClassInfo& Play_game3::StaticClass() {
    static const ClassInfo info("Play_game3", {
                                                  KP_OP(Play_game3, Setup_Number),
                                                  KP_OP(Play_game3, Back),
                                                  KP_OP(Play_game3, Delay_Menu),
                                              });
    return info;
}

// The full set of numbers stays untouched here; each round draws from a copy of it.
Play_game3::Play_game3() {
    for (int n = 1; n <= kHighest; ++n) List_Number.push_back(n);
}

void Play_game3::OnEnable() {
    Value_target = 0;
    Instance = Ref<Play_game3>(this);
    Setup_Number();
}

void Play_game3::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Play_game3>();
}

// Deals first, then collapses the lines at the digit's Pos1, with the picture at the same index
// using that point too. Clearing both ends drops a drag left from the previous round.
void Play_game3::Setup_Number() {
    List_Use = List_Number;
    List_index.clear();
    for (int i = 0; i < kPairs; ++i) List_index.push_back(i);
    for (int k = 0; k < kPairs; ++k) Deal(k);
    const std::size_t items = std::max(Numbers.size(), characters.size());
    for (std::size_t i = 0; i < items; ++i) {
        Number_script* digit = Entry(Numbers, static_cast<int>(i)).get();
        if (!digit) continue;
        const Vector3 at = digit->Pos1;
        digit->Collapse(at);
        if (Number_script* picture = Entry(characters, static_cast<int>(i)).get()) picture->Collapse(at);
    }
    Number_start = nullptr;
    Number_end = nullptr;
}

// Gives digit item k a random number and puts the matching picture in a random free slot. If
// Number_1 picks the number 2, both items get 2 with the sprites and clip at index 1.
void Play_game3::Deal(int k) {
    if (List_Use.empty() || List_index.empty()) return;
    Number_1 = Random::Range(0, static_cast<int>(List_Use.size()));
    Number_2 = Random::Range(0, static_cast<int>(List_index.size()));
    const int n = List_Use[Number_1];
    if (Number_script* digit = Entry(Numbers, k).get())
        digit->Setup(n, false, Entry(Number_sp, n - 1), Entry(Clips, n - 1));
    else
        Debug::Log("Play_game3: no digit item " + std::to_string(k));
    if (Number_script* picture = Entry(characters, List_index[Number_2]).get())
        picture->Setup(n, false, Entry(Character_sp, n - 1), Entry(Clips, n - 1));
    else
        Debug::Log("Play_game3: no picture item " + std::to_string(List_index[Number_2]));
    // Removing both draws keeps a number or a picture slot from being dealt twice in a round. This
    // comes last because Number_2 is still needed to find the picture item.
    List_Use.erase(List_Use.begin() + Number_1);
    List_index.erase(List_index.begin() + Number_2);
}

void Play_game3::Update() {
    Number_script* start = Number_start.get();
    if (!start) return;
    if (const Camera* camera = Camera::main()) {
        const Vector3 p = camera->ScreenToWorldPoint(Input::mousePosition());
        // The end point is pushed kLineDepth along z from the converted pointer position.
        start->Pos2 = {p.x, p.y, p.z + kLineDepth};
        start->DrawTo(start->Pos2);
    }
    if (Input::GetMouseButtonUp(0)) Release();
}

// Relies on Update having checked that Number_start is set. Both ends are cleared first, so the
// drag is over whichever way it turns out.
void Play_game3::Release() {
    Number_script* start = Number_start.get();
    Number_script* end = Number_end.get();
    Number_start = nullptr;
    Number_end = nullptr;
    if (end && end->Number == start->Number) {
        end->Use = true;
        start->DrawTo(end->Anchor());
        ClipPtr c = Clip_good;
        // The last pair swaps the good sound for the finish sound and deals the next round at
        // once.
        if (++Value_target >= kPairs) {
            c = Clip_finish;
            Value_target = 0;
            Setup_Number();
        }
        Say(c);
        return;
    }
    // Reached on a mismatch or when let go over nothing: the start item is freed and its line
    // shrinks back to Pos1. The bad sound plays only if there was an end item.
    start->Use = false;
    start->Pos2 = start->Pos1;
    start->Collapse(start->Pos1);
    if (end) Say(Clip_bad);
}

// Assigning the clip replaces the previous one on the source, so a new result takes over from the
// last.
void Play_game3::Say(const ClipPtr& c) {
    if (!Ad_source) return;
    Ad_source->clip = c;
    Ad_source->Play();
}

void Play_game3::Back() { Invoke("Delay_Menu", kExitSeconds); }

// Switches off Game_3 rather than this component's own object.
void Play_game3::Delay_Menu() {
    if (Game_3) Game_3->SetActive(false);
}

}  // namespace kp
