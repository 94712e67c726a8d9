/*
 * Maintains the object tree and derives world placement from local values by walking up the
 * parents. Nothing world-space is stored, so a parent's move shows in its children at the next
 * read. A linked transform sits in one list, its parent's children or the world's roots, and
 * SetParent moves it between them through Unlink. Sibling order is the order of that list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kp {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

// At each level the first child with the name is taken, with no going back: for "a/b", if the
// first "a" has no "b", a second "a" isn't tried. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_->name == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->world().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_->world().RootTransformsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The index counts positions after removal: in [a, b, c], moving a to 1 gives [b, a, c].
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, parent first, then position, rotation and scale. With
// position 10, scale 2 and no rotation, 16 gives back 3. A zero scale axis yields 0 instead of a
// division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto inv = [](float s) { return s != 0.f ? 1.f / s : 0.f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    world = world.Normalized();
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    return parent_ ? Vector3::Scale(parent_->lossyScale(), s) : s;
}

void Transform::Rotate(Vector3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts a transform as its own child, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and the active state must be read before Unlink, which clears the parent they
    // depend on.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    Unlink();
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        owner_->world().RootTransformsMutable().push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 becomes local 3; a zero parent axis keeps the
        // world value.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    owner_->HierarchyActiveMayHaveChanged(wasActive);
}

void Transform::Unlink() {
    auto& list = parent_ ? parent_->children_ : owner_->world().RootTransformsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
}

}  // namespace kp
