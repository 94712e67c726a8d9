// core: a template is a named object that content defines: a builder with its own placement
// and a unique instance id. Spawning builds a fresh object tree from it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace kp {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build);

    const std::string& name() const { return name_; }
    // Unique for the process; the object pool keys its lists by it.
    int GetInstanceID() const { return id_; }

    // The template's own placement, used as the copy's local placement when spawned without one.
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
    bool active = true;

    // A copy at a world position and rotation, under `parent` or at the scene root. Its
    // behaviours are awake when this returns.
    GameObject* Spawn(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    // A copy at the template's own placement, local to `parent`.
    GameObject* Spawn(Transform* parent = nullptr) const;

private:
    GameObject* Build(Transform* parent, const std::function<void(GameObject&)>& place) const;
    std::string name_;
    Builder build_;
    int id_;
};

using TemplateRef = std::shared_ptr<const Template>;
TemplateRef MakeTemplate(std::string name, Template::Builder build);

inline GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return t ? t->Spawn(position, rotation, parent) : nullptr;
}

}  // namespace kp
