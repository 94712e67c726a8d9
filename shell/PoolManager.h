// shell: the object pool: copies of a template are reused once inactive and never freed by the
// pool; each template's copies are kept in the order they were made.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class PoolManager : public Behaviour {
    KP_CLASS(PoolManager)
public:
    // The pool component of the loaded scenes, or nullptr; never created on demand.
    static PoolManager* Instance();

    // An active copy of `prefab` at `position` and `rotation`, under `parent` when one is given:
    // the first inactive copy made earlier, or a new one.
    GameObject* InitObject(const TemplateRef& prefab, Vector3 position, Quaternion rotation,
                           Transform* parent = nullptr);
    // Deactivates `obj` after `time` seconds of game time (at once, within the call, for 0).
    void DestroyObject(GameObject* obj, float time);

    // The copies made from `prefab` so far, in the order they were made (destroyed ones read empty).
    const std::vector<Ref<GameObject>>& CopiesOf(const TemplateRef& prefab) const;

private:
    Routine ReturnLater(Ref<GameObject> obj, float time);
    static void Deactivate(const Ref<GameObject>& obj);

    static RunStatic<Ref<PoolManager>> instance;
    std::map<int, std::vector<Ref<GameObject>>> pool;
};

}  // namespace kp
