/*
 * Hands out copies of templates and takes them back by deactivating them. InitObject searches the
 * template's own list for an inactive copy and spawns one only when none is free. DestroyObject
 * starts a coroutine that switches the object off after the delay, which makes it available to
 * InitObject again.
 */
#include "shell/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

RunStatic<Ref<PoolManager>> PoolManager::instance;

const ClassInfo& PoolManager::StaticClass() {
    static const ClassInfo info("PoolManager", {KP_OP(PoolManager, DestroyObject)});
    return info;
}

PoolManager* PoolManager::Instance() {
    // The scenes are searched only when the cached Ref is empty, as it is before the first call or
    // once the component is gone.
    if (PoolManager* cached = instance.get().get()) return cached;
    World* world = World::Current();
    if (!world) return nullptr;
    instance = Ref<PoolManager>(world->FindObjectOfType<PoolManager>());
    return instance.get().get();
}

GameObject* PoolManager::InitObject(const TemplateRef& prefab, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    if (!prefab) {
        Debug::Log("PoolManager.InitObject was given no template");
        return nullptr;
    }
    // Lists are keyed by the template's instance ID; a template's first use creates an empty list
    // here.
    std::vector<Ref<GameObject>>& copies = pool[prefab->GetInstanceID()];
    for (const Ref<GameObject>& ref : copies) {
        GameObject* copy = ref.get();
        // A copy that went with its scene reads empty and is passed over.
        if (!copy || copy->activeInHierarchy()) continue;
        // The copy is placed and reparented while still inactive, so it is already in position
        // when it is enabled. Without a parent argument, it stays under the one it had.
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
        if (parent) copy->transform()->SetParent(parent, true);
        copy->SetActive(true);
        return copy;
    }
    GameObject* made = prefab->Spawn(position, rotation, parent);
    copies.emplace_back(made);
    return made;
}

const std::vector<Ref<GameObject>>& PoolManager::CopiesOf(const TemplateRef& prefab) const {
    static const std::vector<Ref<GameObject>> none;
    if (!prefab) return none;
    // Uses find, so asking about an unused template adds no list; the shared empty one is returned
    // instead.
    auto it = pool.find(prefab->GetInstanceID());
    return it == pool.end() ? none : it->second;
}

void PoolManager::DestroyObject(GameObject* obj, float time) {
    // The Ref lets the object be destroyed during the wait: Deactivate then finds it empty and
    // only logs.
    StartCoroutine(ReturnLater(Ref<GameObject>(obj), time));
}

Routine PoolManager::ReturnLater(Ref<GameObject> obj, float time) {
    if (time != 0.f) co_await Wait(time);
    Deactivate(obj);
    co_await NextFrame();
}

void PoolManager::Deactivate(const Ref<GameObject>& obj) {
    if (GameObject* g = obj.get())
        g->SetActive(false);
    else
        Debug::Log("PoolManager.DestroyObject: the object is gone");
}

}  // namespace kp
