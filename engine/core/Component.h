// core: a part attached to a GameObject.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace kp {

class GameObject;
class Transform;
class ClassInfo;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    template <class T>
    T* GetComponent() const;
    // The class's published operations by name (see Operations.h); empty for plain components.
    virtual const ClassInfo& Class() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace kp
