// core: an object of a scene: name, tag, layer, active flag, a transform and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Operations.h"
#include "engine/core/Transform.h"

namespace kp {

class World;

// Owns its components and holds its transform by value, so neither outlives the object. Component
// lookups use dynamic_cast, so asking for a base class also finds derived ones, and they skip
// components whose destruction has been requested.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    // A new object under `parent`, or at the scene root.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object whose name, or path from a root ("a/b/c"), matches.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return *world_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    // A stored result, not worked out on each call; activeSelf() can be true while this is false
    // because an ancestor is inactive.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    // "root/child/leaf".
    std::string Path() const;

    // Arguments go to T's constructor, which runs before the component is attached, so
    // gameObject() is still null there. The object keeps ownership; the returned pointer is only
    // borrowed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Gives the first match in the order of components_, or null; whether a behaviour is enabled
    // plays no part.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // Searches depth first, starting with this object: a match deep under the first child wins
    // over one on the second child. Unless includeInactive is set, an inactive object ends the
    // search of its whole branch.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Same order and same rule for inactive branches as GetComponentInChildren, but gathers every
    // match.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object, then climbs to the root; inactive objects are searched too.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the published operation `op` on every behaviour of this object that has it.
    // Returns false (and logs) when none has it.
    bool SendMessage(std::string_view op, const std::vector<Arg>& args = {});

    bool dontDestroyOnLoad() const;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    // `wasActive` is the value of activeInHierarchy_ before the flag or parent changed.
    void HierarchyActiveMayHaveChanged(bool wasActive);
    // The whole recursion appends to one vector, so parents come before their children and no
    // partial lists are merged.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Transform transform_;
    // Held by pointer, so growth of the vector does not move a component and pointers to it stay
    // valid while it lives.
    std::vector<std::unique_ptr<Component>> components_;
    // The object's own switch, kept unchanged when an ancestor is switched off.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;  // survives scene loads (set on roots)
    std::size_t worldIndex_ = 0;
};

// Defined here because the body needs the full GameObject, which Component.h only declares. Gives
// null while unattached.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace kp
