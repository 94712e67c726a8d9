// shell: the base of a component that exists once per run, reached through Instance(): the one a
// loaded scene carries, or one created on the spot on an object of its own that survives scene loads.
#pragma once
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "engine/core/World.h"

namespace kp {

template <class T>
class Singleton : public Behaviour {
public:
    // The live T, found or created; nullptr only when no world is running. The lock lets a second
    // thread that asks during creation wait and receive the same instance. T's Awake must not
    // ask for Instance() itself: the lock is not re-entrant.
    static T* Instance() {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (T* live = m_Instance.get().get()) return live;
        World* world = World::Current();
        if (!world) {
            Debug::Log(T::StaticClass().name() + ".Instance was asked for with no running world");
            return nullptr;
        }
        if (T* found = world->FindObjectOfType<T>()) {
            m_Instance = Ref<T>(found);
            return found;
        }
        GameObject* holder = world->CreateObject(T::StaticClass().name() + " (Singleton)");
        T* created = holder->AddComponent<T>();
        m_Instance = Ref<T>(created);
        world->DontDestroyOnLoad(holder);
        return created;
    }

private:
    static inline std::mutex m_Lock;
    // A Ref, so that a destroyed instance reads as none and the next access finds or makes another.
    static inline RunStatic<Ref<T>> m_Instance;
};

}  // namespace kp
