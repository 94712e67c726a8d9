/*
 * Cuts fruits along the fingers' paths and draws the fading trails. For each touch, Update first
 * tests the path since the last frame against the fruits, then adds the finger's point to its
 * stroke; afterwards it drops old points and Show copies the rest to the line renderers. strokes_
 * and trails share their index, and a stroke is free for another finger once its own is up and its
 * points are gone.
 */
#include "minigames/fruit/Blade_Trail.h"

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "minigames/fruit/Fruit_Tap.h"

namespace kp {

const ClassInfo& Blade_Trail::StaticClass() {
    static const ClassInfo info("Blade_Trail");
    return info;
}

const std::vector<Vector3>& Blade_Trail::PointsOf(int trail) const {
    // The result is a reference, so a bad index or a missing trail needs an empty list that
    // outlives the call.
    static const std::vector<Vector3> none;
    if (trail < 0 || trail >= static_cast<int>(trails.size()) || !trails[static_cast<std::size_t>(trail)]) return none;
    return trails[static_cast<std::size_t>(trail)]->positions();
}

Blade_Trail::Stroke* Blade_Trail::StrokeOf(int finger) {
    // Matches the strokes to the trails again, also after OnDisable has emptied them. The returned
    // pointer goes into this vector, so it must not be kept across a change of its size.
    strokes_.resize(trails.size());
    for (Stroke& s : strokes_)
        if (s.down && s.finger == finger) return &s;
    // A free trail: no finger on it and its last points faded.
    for (Stroke& s : strokes_)
        if (!s.down && s.points.empty()) {
            s.finger = finger;
            s.down = true;
            return &s;
        }
    return nullptr;  // more fingers than trails: the extra ones cut unseen
}

void Blade_Trail::CutAcross(Vector2 from, Vector2 to) const {
    if (!fruits) return;
    for (Fruit_Tap* fruit : fruits->GetComponentsInChildren<Fruit_Tap>())
        if (fruit->Crossed(from, to)) fruit->Slice();
}

void Blade_Trail::Update() {
    const double now = gameObject()->world().time();
    const Camera* camera = Camera::main();
    for (Stroke& s : strokes_) s.seen = false;
    for (const Touch& t : Input::touches()) {
        // A touch that has just begun has no path yet. One at (300, 200) that moved by (40, 0)
        // cuts from (260, 200) to (300, 200).
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Ended)
            CutAcross(t.position - t.deltaPosition, t.position);
        Stroke* s = StrokeOf(t.fingerId);
        if (!s) continue;
        s->seen = true;
        // A lifted finger still adds its last point below, and the trail then fades on its own.
        s->down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        if (camera) {
            Vector3 p = camera->ScreenToWorldPoint({t.position.x, t.position.y, 0.f});
            p.z = 0.f;
            s->points.emplace_back(now, p);
        }
    }
    for (Stroke& s : strokes_) {
        s.down = s.down && s.seen;  // a finger gone without an end (the scene was away) is up
        while (!s.points.empty() && now - s.points.front().first > keepSeconds) s.points.pop_front();
    }
    Show();
}

void Blade_Trail::Show() {
    std::vector<Vector3> line;
    for (std::size_t i = 0; i < trails.size(); ++i) {
        LineRenderer* trail = trails[i].get();
        if (!trail) continue;
        line.clear();
        // A trail without a stroke gets an empty line; that is how OnDisable wipes the screen
        // after clearing the strokes.
        if (i < strokes_.size())
            for (const auto& [at, p] : strokes_[i].points) line.push_back(p);
        trail->SetPositions(line);
    }
}

void Blade_Trail::OnDisable() {
    strokes_.clear();
    Show();
}

}  // namespace kp
