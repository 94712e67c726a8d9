#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Drawable.h"

namespace kp {

class Behaviour;

// The draw step of the frame: walks the active objects in hierarchy order, asks every enabled
// Drawable component for its items, sorts them (stably) and hands the list to the backend.
// The list of the last frame stays readable. Reach it with world.Get<RenderModule>().
class RenderModule : public Module {
public:
    explicit RenderModule(World& world) : world_(world) {}

    void OnRender(World& world) override;
    // Builds (and hands over) a list now, outside the frame loop.
    void Render() { OnRender(world_); }

    // Not owned; null draws nowhere (the list is still built).
    void SetBackend(DrawBackend* backend) { backend_ = backend; }
    DrawBackend* backend() const { return backend_; }

    const DrawList& lastList() const { return list_; }
    // The main camera's background colour at the last draw; black without a camera.
    Color lastClearColor() const { return clear_; }

private:
    struct Entry {
        Drawable* drawable;
        Behaviour* behaviour;  // for the enabled flag and error reports; null for plain components
        GameObject* object;
        int sequence;
    };
    void Collect(Transform& t, int& sequence);
    static void WritePath(const GameObject& g, std::string& out);

    World& world_;
    DrawBackend* backend_ = nullptr;
    DrawList list_;
    std::vector<Entry> entries_;  // reused every frame
    Color clear_ = Color::Black();
};

}  // namespace kp
