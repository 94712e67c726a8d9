/*
 * Builds a frame's draw list in two passes and hands it to the backend. Collect first flattens the
 * active hierarchy into entries_; OnRender then calls Draw on each entry with one shared context,
 * refreshing its sequence and source as it goes. Sorting waits until the last component has
 * emitted.
 */
#include "engine/render/RenderModule.h"

#include <exception>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/ScreenProjection.h"

namespace kp {

void RenderModule::WritePath(const GameObject& g, std::string& out) {
    // Same text as GameObject::Path, written into a buffer kept across frames.
    const Transform* parent = g.transform()->parent();
    // The recursion reaches the root first, which empties the buffer; each level then appends its
    // name on the way back: A, A/B, A/B/C.
    if (parent) {
        WritePath(*parent->gameObject(), out);
        out.push_back('/');
    } else {
        out.clear();
    }
    out.append(g.name);
}

void RenderModule::Collect(Transform& t, int& sequence) {
    GameObject& g = *t.gameObject();
    if (!g.activeInHierarchy()) return;  // nothing below an inactive object draws either
    const int mine = sequence++;
    for (const auto& c : g.components()) {
        if (c->IsDestroyRequested()) continue;
        auto* d = dynamic_cast<Drawable*>(c.get());
        if (!d) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->enabled()) continue;
        entries_.push_back({d, b, &g, mine});
    }
    for (Transform* child : t.children()) Collect(*child, sequence);
}

void RenderModule::OnRender(World& world) {
    entries_.clear();
    int sequence = 0;
    for (Transform* root : world.RootTransforms()) Collect(*root, sequence);

    const Camera* camera = Camera::main();
    list_.Clear();
    std::optional<ScreenProjection> projection;
    if (camera) projection.emplace(*camera);
    DrawContext context{list_, camera, Screen::width(), Screen::height(), 0, {}, projection ? &*projection : nullptr};
    const GameObject* pathOf = nullptr;
    for (const Entry& e : entries_) {
        context.sequence = e.sequence;
        // Drawables of one object are adjacent in entries_, so its path is built once for all of
        // them.
        if (e.object != pathOf) {
            WritePath(*e.object, context.source);
            pathOf = e.object;
        }
        // A component that throws loses only what it had yet to emit; its earlier items stay and
        // the next entry still draws.
        try {
            e.drawable->Draw(context);
        } catch (const std::exception& ex) {
            World::ReportException(e.behaviour, "Draw", ex.what());
        } catch (...) {
            World::ReportException(e.behaviour, "Draw", "unknown exception");
        }
    }
    list_.Sort();
    clear_ = camera ? camera->backgroundColor : Color::Black();
    if (backend_) backend_->Draw(list_, clear_);
}

}  // namespace kp
