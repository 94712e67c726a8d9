// core: the base of everything a scene holds, and Ref<T>, the reference that empties when its target goes.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kp {

class World;

// Thrown when code dereferences an empty Ref; the frame loop catches it, logs it and goes on.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Handle {
    std::uint32_t slot = 0;  // 0 means empty
    std::uint32_t generation = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole process; never reused.
    int GetInstanceID() const { return instanceId_; }
    Handle handle() const { return handle_; }
    // False once Destroy() has been asked for (the object itself lives until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Destroys the object at the end of the frame, or after `delaySeconds` of game time.
    static void Destroy(Object* obj, float delaySeconds = 0.f);
    static bool Alive(Handle h);

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    Handle handle_;
    int instanceId_;
};

// A reference that reads as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return ptr_ && Object::Alive(handle_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    operator T*() const { return get(); }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    // T*, not const T*: against a plain pointer, Clang finds the const form ambiguous with the
    // built-in comparison through operator T* (which still serves a const pointer).
    bool operator==(T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* Checked() const {
        T* p = get();
        if (!p)
            throw MissingReference("The object of type you are trying to access has been destroyed or was never set");
        return p;
    }
    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace kp
