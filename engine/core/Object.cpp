/*
 * Gives each object a registry slot and the slot's current generation, which Ref later checks
 * through Alive. Slots are recycled, instance ids are not. Destroy only files a request with the
 * current world.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/World.h"

namespace kp {
namespace {
// Generation per slot; slot 0 is never used so that an empty Handle never reads alive.
struct Registry {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.freeSlots.empty()) {
        handle_.slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        handle_.slot = static_cast<std::uint32_t>(r.generations.size());
        r.generations.push_back(1);
    }
    handle_.generation = r.generations[handle_.slot];
    instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
    Registry& r = Reg();
    // Outdates every handle to this object before the slot is offered again: a handle (3, 1) reads
    // dead once slot 3 holds generation 2.
    ++r.generations[handle_.slot];
    r.freeSlots.push_back(handle_.slot);
}

bool Object::Alive(Handle h) {
    const Registry& r = Reg();
    return h.slot != 0 && h.slot < r.generations.size() && r.generations[h.slot] == h.generation;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (World* w = World::Current()) w->RequestDestroy(obj, delaySeconds);
}

}  // namespace kp
