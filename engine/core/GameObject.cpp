/*
 * Creates, finds, activates and messages scene objects, leaving the bookkeeping to the world. The
 * static functions use the current world and give null or an empty list when there is none.
 * Activation combines the object's own flag with its parent's state and tells the world only when
 * the outcome matters.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Current();
    return w ? w->CreateObject(std::move(name), parent) : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Taken before the flag flips, so the world learns the state being left.
    bool wasActive = activeInHierarchy_;
    activeSelf_ = on;
    if (world_->hooks().activeChanged) world_->hooks().activeChanged(*this, on);
    HierarchyActiveMayHaveChanged(wasActive);
}

void GameObject::HierarchyActiveMayHaveChanged(bool wasActive) {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Under an inactive parent, switching the object on leaves `now` false, so only its own flag
    // changes and the world's OnActiveChanged is not called.
    if (now == wasActive && now == activeInHierarchy_) return;
    world_->OnActiveChanged(*this, wasActive);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // Taken before the move, after which `c` is null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Comes last, so that code run by the world already finds the component through gameObject()
    // and GetComponent.
    world_->OnAttached(ref);
}

bool GameObject::SendMessage(std::string_view op, const std::vector<Arg>& args) {
    bool any = false;
    // Copy: an operation may add components.
    std::vector<Behaviour*> targets;
    for (const auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyRequested()) targets.push_back(b);
    // An operation run earlier in the loop may destroy a later target, so each one is held by Ref
    // and checked for null before its call.
    std::vector<Ref<Behaviour>> refs(targets.begin(), targets.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (!b) continue;
        // Matches on name and argument count, so an operation of the same name with another count
        // is passed over.
        if (const Operation* o = b->Class().Find(op, args.size())) {
            any = true;
            world_->Guarded(b, "SendMessage", [&] { o->invoke(*b, args); });
        }
    }
    if (!any) Debug::Log("SendMessage " + std::string(op) + " has no receiver on " + Path());
    return any;
}

bool GameObject::dontDestroyOnLoad() const {
    // Only the root's flag counts: a child has the answer of the root it currently hangs under.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->persistent_;
}

}  // namespace kp
