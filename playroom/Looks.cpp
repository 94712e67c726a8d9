/*
 * Finds the needed component on an object at each call and changes one thing on it. A null object
 * and a missing component both end in ReportOnce, so callers need no checks of their own. Nothing
 * is cached, so a component added later is picked up by the next call.
 */
#include "playroom/Looks.h"

#include <set>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kp {
namespace {

// Pairs of instance id and missing part already logged; callers may ask every frame, as
// Music_Song::Update does.
RunStatic<std::set<std::pair<int, std::string>>> g_reported;

void ReportOnce(GameObject* obj, const std::string& what) {
    // Null objects share id 0, so each kind of missing part is logged once for all of them.
    const int id = obj ? obj->GetInstanceID() : 0;
    if (!g_reported.get().insert({id, what}).second) return;
    Debug::Log("play room: " + (obj ? obj->Path() : std::string("(no object)")) + " has no " + what);
}

}  // namespace

void Looks::PlayState(GameObject* obj, std::string_view state) {
    if (Animator* animator = obj ? obj->GetComponent<Animator>() : nullptr)
        animator->Play(std::string(state));
    else
        ReportOnce(obj, "animation state machine");
}

void Looks::SetAnimatorEnabled(GameObject* obj, bool on) {
    if (Animator* animator = obj ? obj->GetComponent<Animator>() : nullptr)
        animator->SetEnabled(on);
    else
        ReportOnce(obj, "animation state machine");
}

void Looks::SetSprite(GameObject* obj, std::string_view sprite) {
    if (Image* image = obj ? obj->GetComponent<Image>() : nullptr)
        image->sprite = std::string(sprite);
    else
        ReportOnce(obj, "image");
}

void Looks::SetText(GameObject* obj, std::string_view text) {
    if (Text* label = obj ? obj->GetComponent<Text>() : nullptr)
        label->text = std::string(text);
    else
        ReportOnce(obj, "text");
}

void Looks::SetColor(GameObject* obj, Color32 colour) {
    // Looks for a Graphic but reports "image", so on one object this and SetSprite share a single
    // log line.
    if (Graphic* graphic = obj ? obj->GetComponent<Graphic>() : nullptr)
        graphic->color = colour;
    else
        ReportOnce(obj, "image");
}

}  // namespace kp
