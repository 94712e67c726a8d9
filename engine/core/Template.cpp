/*
 * Builds object trees in the current world from a stored recipe. Both Spawn overloads hand Build a
 * small placement callback, world-space or local, and Build runs it before the content's builder;
 * with no current world the result is null.
 */
#include "engine/core/Template.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {
namespace {
std::atomic<int> g_nextTemplateId{-1};  // negative, apart from live objects' ids
}

Template::Template(std::string name, Builder build)
    : name_(std::move(name)), build_(std::move(build)), id_(g_nextTemplateId.fetch_sub(1)) {}

GameObject* Template::Build(Transform* parent, const std::function<void(GameObject&)>& place) const {
    World* w = World::Current();
    if (!w) {
        Debug::Log("template " + name_ + ": no running world");
        return nullptr;
    }
    // While the scope is open Awake calls are queued, so behaviours first run with placement,
    // components and the active flag set. An inactive copy isn't awoken until it is activated.
    World::BuildScope scope(*w);
    GameObject* g = w->CreateObject(name_ + "(Clone)", parent);
    g->transform()->SetLocalScale(localScale);
    place(*g);
    if (build_) build_(*g);
    if (!active) g->SetActive(false);
    return g;
}

GameObject* Template::Spawn(Vector3 position, Quaternion rotation, Transform* parent) const {
    return Build(parent, [&](GameObject& g) {
        g.transform()->SetPosition(position);
        g.transform()->SetRotation(rotation);
    });
}

GameObject* Template::Spawn(Transform* parent) const {
    return Build(parent, [&](GameObject& g) {
        g.transform()->SetLocalPosition(localPosition);
        g.transform()->SetLocalRotation(localRotation);
    });
}

TemplateRef MakeTemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace kp
