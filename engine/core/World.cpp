/*
 * Runs the game world: it owns the objects, calls behaviours through their life cycle and moves
 * time on. Tick is the heart of it, taking queued tasks, starts, fixed steps, updates, delayed
 * calls and routines in a fixed order, with destruction and scene loads left to the end. Behaviour
 * callbacks can create, disable or destroy objects, so the loops that call them run over copies,
 * fixed counts or indexes. Queued starts, awakes, invokes and routines pair a pointer with a
 * handle that is checked before use. The Time and Application functions at the end forward to the
 * current world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"

namespace kp {
namespace {
World* g_current = nullptr;
}

Ticks SecondsToTicks(double seconds) {
    if (!(seconds > 0)) return 0;  // zero, negative or NaN
    // Capping first keeps huge values and infinity away from llround, whose result would be
    // unspecified for them.
    if (seconds > 1e9) return Ticks(1e9) * kTicksPerSecond;
    return static_cast<Ticks>(std::llround(seconds * double(kTicksPerSecond)));
}

World::World(std::uint64_t seed) : scenes_(*this), random_(seed), mainQueue_(std::make_shared<MainThreadQueue>()) {
    RunStatics::ResetAll();
    g_current = this;
}

World::~World() {
    World* previous = g_current;
    g_current = this;  // behaviours may reach the world from OnDestroy
    // Routines go first, while the objects their frames may refer to still exist; the second pass
    // below ends any started during teardown.
    for (auto& r : routines_)
        if (r.frame) r.frame.destroy();
    routines_.clear();
    // Copied because Unlink removes entries from roots_ as trees are destroyed. Persistent objects
    // go too, unlike in a scene unload.
    std::vector<Transform*> roots = roots_;
    for (Transform* t : roots) RequestDestroy(t->gameObject(), 0);
    FlushDestroys();
    for (auto& r : routines_)
        if (r.frame) r.frame.destroy();
    routines_.clear();
    objects_.clear();
    modules_.clear();
    g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

void World::ReportException(Behaviour* b, const char* what, const char* message) {
    std::string where = b && b->gameObject() ? b->Class().name() + " on " + b->gameObject()->Path() : "engine";
    Debug::Log(std::string(message) + " (in " + what + " of " + where + ")");
}

// Inside a fixed step this gives the step length, so the same movement code works in FixedUpdate
// and Update.
float World::deltaTime() const { return float(inFixedStep_ ? kFixedStep : gameDelta_) / kTicksPerSecond; }

void World::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.f) scale = 0.f;
    if (scale > 100.f) scale = 100.f;
    timeScale_ = scale;
    if (hooks_.timeScaleChanged) hooks_.timeScaleChanged(scale);
}

void World::RunFrames(int frames) {
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 50;
    for (int i = 0; i < frames; ++i) Tick(1.0 / fps);
}

void World::Tick(double realSeconds) {
    inFrame_ = true;
    realDelta_ = SecondsToTicks(realSeconds);
    realTicks_ += realDelta_;
    // Only game time is capped. Real time takes the whole delta, so after a long stall the game
    // doesn't jump while real-time waits still come due.
    const Ticks capped = std::min(realDelta_, kMaxDelta);
    gameDelta_ = static_cast<Ticks>(std::llround(double(capped) * timeScale_));
    gameTicks_ += gameDelta_;
    // Moves a fifth of the way to the new delta: 0.02 followed by a 0.07 frame gives 0.03.
    smoothDelta_ += (deltaTime() - smoothDelta_) * 0.2f;

    try {
        mainQueue_->Drain();
    } catch (const std::exception& e) {
        ReportException(nullptr, "main-thread task", e.what());
    }
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnFrameStart(*this);

    RunPendingStarts();
    RunFixedSteps(gameDelta_);
    // Behaviours activated during the fixed steps get Start here, before their first Update.
    RunPendingStarts();
    ForEachLive([](Behaviour& b) { b.Update(); });
    RunInvokes();
    RunRoutines();
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnAfterRoutines(*this);
    ForEachLive([](Behaviour& b) { b.LateUpdate(); });
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnRender(*this);

    // Objects destroyed during the frame stay in memory up to this point, so callbacks and
    // rendering can still use them. Scene loading follows, once they are gone.
    FlushDestroys();
    scenes_.RunPendingLoad();
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnEndFrame(*this);
    ++frameCount_;
    inFrame_ = false;
}

void World::RunFixedSteps(Ticks gameDelta) {
    // The remainder carries over: if the step is 20 ms, a 50 ms delta runs two steps and leaves 10
    // ms for the next frame. A small delta may run none.
    fixedAccum_ += gameDelta;
    while (fixedAccum_ >= kFixedStep) {
        fixedAccum_ -= kFixedStep;
        fixedTicks_ += kFixedStep;
        RunPendingStarts();
        inFixedStep_ = true;
        ForEachLive([](Behaviour& b) { b.FixedUpdate(); });
        for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnFixedStep(*this);
        inFixedStep_ = false;
    }
}

template <class F>
void World::ForEachLive(F&& f) {
    // A counter rather than a flag, so loops can nest. While it is above zero, removed behaviours
    // leave null holes instead of shifting the others.
    ++iteratingActive_;
    // Behaviours added by a callback lie past this count and wait for the next loop.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = active_[i];
        if (!b || !b->started_) continue;
        Guarded(b, "frame callback", [&] { f(*b); });
    }
    --iteratingActive_;
    if (iteratingActive_ == 0 && activeHoles_) CompactActive();
}

// Closes the gaps while keeping order, and rewrites each stored index: [A, null, C] becomes [A,
// C], with C's index going from 2 to 1.
void World::CompactActive() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < active_.size(); ++r) {
        if (!active_[r]) continue;
        active_[w] = active_[r];
        active_[w]->activeIndex_ = static_cast<std::int32_t>(w);
        ++w;
    }
    active_.resize(w);
    activeHoles_ = false;
}

void World::RemoveFromActive(Behaviour& b) {
    if (b.activeIndex_ < 0) return;
    active_[static_cast<std::size_t>(b.activeIndex_)] = nullptr;
    b.activeIndex_ = -1;
    activeHoles_ = true;
    if (iteratingActive_ == 0) CompactActive();
}

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Taken out first, so behaviours activated by a Start are queued for the next call.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& [h, pending] : list) {
        // A named copy: clang before 16 captures no structured binding.
        Behaviour* b = pending;
        // The handle test comes before any use of the pointer. A behaviour disabled before its
        // Start is dropped here and queued again by Activate; one queued twice is stopped by
        // started_.
        if (!Object::Alive(h) || b->started_ || !b->live_) continue;
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
}

// ---- objects and activation

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* g = owned.get();
    // DestroyTree uses this index to remove the object without a search.
    g->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(&g->transform_);
    }
    return g;
}

// The returned queue length marks where this scope's behaviours begin, for EndBuild to drain and
// trim.
std::size_t World::BeginBuild() {
    ++building_;
    return awakeQueue_.size();
}

void World::EndBuild(std::size_t start) {
    // Only the outermost scope wakes anything. An Awake that spawns during the loop opens a new
    // outermost scope: with 3 entries queued it starts at 3, wakes its own and trims back to 3.
    if (--building_ > 0) return;
    // Index loop: Awake may build more (nested scopes drain and trim their own tail).
    for (std::size_t i = start; i < awakeQueue_.size(); ++i) {
        auto [h, b] = awakeQueue_[i];
        if (!Object::Alive(h)) continue;
        b->queuedForAwake_ = false;
        if (!b->IsDestroyRequested() && b->gameObject()->activeInHierarchy()) Activate(*b);
    }
    awakeQueue_.resize(start);
}

void World::OnAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (building_ > 0) {
        b->queuedForAwake_ = true;
        awakeQueue_.push_back({b->handle(), b});
        return;
    }
    if (c.gameObject()->activeInHierarchy()) Activate(*b);
}

void World::Activate(Behaviour& b) {
    // Awake runs once, even for a disabled behaviour. The conditions are tested after it because
    // Awake may itself disable or destroy the behaviour or switch off its object.
    if (!b.awoken_) {
        b.awoken_ = true;
        Guarded(&b, "Awake", [&] { b.Awake(); });
    }
    if (b.live_ || !b.enabled_ || b.IsDestroyRequested() || !b.gameObject()->activeInHierarchy()) return;
    b.live_ = true;
    b.activeIndex_ = static_cast<std::int32_t>(active_.size());
    active_.push_back(&b);
    if (!b.started_) pendingStart_.push_back({b.handle(), &b});
    Guarded(&b, "OnEnable", [&] { b.OnEnable(); });
}

void World::Deactivate(Behaviour& b, bool stopRoutines) {
    if (!b.live_) return;
    // Cleared before the callback, so a nested Deactivate from OnDisable does nothing.
    b.live_ = false;
    RemoveFromActive(b);
    if (stopRoutines) StopRoutines(b);
    Guarded(&b, "OnDisable", [&] { b.OnDisable(); });
}

void World::OnEnabledChanged(Behaviour& b) {
    // A behaviour still queued for Awake is left alone, as EndBuild reads enabled_ through
    // Activate when its turn comes.
    if (!b.gameObject()->activeInHierarchy() || b.queuedForAwake_) return;
    if (b.enabled_)
        Activate(b);
    else
        Deactivate(b, false);  // disabling a behaviour leaves its routines running
}

void World::OnActiveChanged(GameObject& g, bool /*wasActive*/) {
    Transform* p = g.transform_.parent();
    SetLive(g, !p || p->gameObject()->activeInHierarchy_);
}

void World::SetLive(GameObject& g, bool parentActive) {
    const bool now = g.activeSelf_ && parentActive;
    const bool was = g.activeInHierarchy_;
    g.activeInHierarchy_ = now;
    if (now != was) {
        std::vector<Ref<Behaviour>> list;
        for (const auto& c : g.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
        for (auto& r : list) {
            Behaviour* b = r.get();
            // An earlier callback may have destroyed a behaviour or flipped the object again;
            // after a flip the inner call has done the work, so this pass stops acting.
            if (!b || b->queuedForAwake_ || g.activeInHierarchy_ != now) continue;
            if (now)
                Activate(*b);
            else
                Deactivate(*b, true);
        }
    }
    std::vector<Transform*> children = g.transform_.children_;
    // Passes the stored state, since a callback may have made the local `now` stale.
    for (Transform* c : children) SetLive(*c->gameObject(), g.activeInHierarchy_);
}

// Depth first, a parent before its children, inactive objects included. The live lists are
// iterated, so `fn` must not change the tree.
void World::Walk(const std::function<void(GameObject&)>& fn) const {
    std::function<void(Transform*)> visit = [&](Transform* t) {
        fn(*t->gameObject());
        for (Transform* c : t->children()) visit(c);
    };
    for (Transform* r : roots_) visit(r);
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto ok = [&](GameObject* g) { return g && (includeInactive || g->activeInHierarchy()); };
    const std::size_t slash = path.find('/');
    // A path with a slash starts at a root object, and each root of that name is tried. A single
    // name is searched in the whole tree, even when written as "/Name".
    if (slash != std::string_view::npos) {
        std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
        for (Transform* r : roots_) {
            if (r->gameObject()->name != head) continue;
            Transform* t = r->Find(rest);
            if (t && ok(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    Walk([&](GameObject& g) {
        if (!found && g.name == path && ok(&g)) found = &g;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& g) {
        if (!found && g.tag == tag && g.activeInHierarchy()) found = &g;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    Walk([&](GameObject& g) {
        if (g.tag == tag && g.activeInHierarchy()) out.push_back(&g);
    });
    return out;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root because unloading only looks at roots, so the whole tree survives.
    obj->transform_.root()->gameObject()->persistent_ = true;
}

// ---- destruction

void World::RequestDestroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyRequested_) return;
    // A delayed request doesn't set destroyRequested_, so an immediate one can still overtake it.
    // The due time is game time and stands still at time scale 0.
    if (delaySeconds > 0.f) {
        delayedDestroys_.push_back({obj->handle(), obj, gameTicks_ + SecondsToTicks(delaySeconds)});
        return;
    }
    obj->destroyRequested_ = true;
    destroyQueue_.push_back(obj);
}

void World::FlushDestroys() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> due;
        auto it = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                 [&](const DelayedDestroy& d) { return d.due > gameTicks_; });
        due.assign(it, delayedDestroys_.end());
        delayedDestroys_.erase(it, delayedDestroys_.end());
        for (auto& d : due)
            if (Object::Alive(d.target)) RequestDestroy(d.ptr, 0);
    }
    // Destroy callbacks may queue more, hence the outer loop. A batch's handles are collected
    // before any of it is freed because one entry can free another, such as a child queued along
    // with its parent.
    while (!destroyQueue_.empty()) {
        std::vector<std::pair<Handle, Object*>> batch;
        for (Object* o : destroyQueue_) batch.push_back({o->handle(), o});
        destroyQueue_.clear();
        for (auto& [h, o] : batch)
            if (Object::Alive(h)) DestroyNow(o);
    }
}

void World::DestroyNow(Object* obj) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        // Notify the whole tree first, then free it: callbacks may still look at siblings.
        std::vector<Ref<Behaviour>> all;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            // Marked so that a later destroy request for an object of this tree is ignored.
            o.destroyRequested_ = true;
            for (const auto& c : o.components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
            for (Transform* t : o.transform_.children_) collect(*t->gameObject());
        };
        collect(*g);
        for (auto& r : all)
            if (Behaviour* b = r.get()) Deactivate(*b, true);
        // A second pass, so the tree's OnDisable calls are over before the first OnDestroy.
        // Behaviours that never had Awake get no OnDestroy.
        for (auto& r : all) {
            Behaviour* b = r.get();
            if (!b) continue;
            CancelInvokes(*b, nullptr);
            StopRoutines(*b);
            if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        DestroyTree(*g);
        return;
    }
    auto* c = static_cast<Component*>(obj);
    GameObject* owner = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Deactivate(*b, true);
        CancelInvokes(*b, nullptr);
        StopRoutines(*b);
        if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyTree(GameObject& g) {
    // Children go first, from a copy, as Unlink shrinks the list.
    std::vector<Transform*> children = g.transform_.children_;
    for (Transform* c : children) DestroyTree(*c->gameObject());
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnObjectDestroyed(g);
    // Teardown callbacks may have switched a behaviour back on or started work on it: drop
    // it from every list silently before its memory goes.
    for (const auto& c : g.components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (b->live_) {
            b->live_ = false;
            RemoveFromActive(*b);
        }
        CancelInvokes(*b, nullptr);
        StopRoutines(*b);
    }
    g.transform_.Unlink();
    const std::size_t idx = g.worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // The last object fills the gap: removing A from [A, B, C] moves C to slot 0. worldIndex_ must
    // follow, or C's own removal would use the wrong slot.
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
    owned.reset();
}

void World::DestroyAllForUnload() {
    std::vector<Transform*> roots = roots_;
    for (Transform* t : roots)
        if (!t->gameObject()->persistent_) RequestDestroy(t->gameObject(), 0);
    // Flushed now, so the old scene's objects are gone before the next builder runs.
    FlushDestroys();
}

// ---- delayed calls

void World::AddInvoke(Behaviour& owner, const std::string& name, Ticks delay, Ticks repeat, std::function<void()> fn) {
    invokes_.push_back({owner.handle(), &owner, name, gameTicks_ + delay, repeat, ++invokeSeq_, std::move(fn)});
}

void World::CancelInvokes(const Behaviour& owner, const std::string* name) {
    // Entries are only marked, since RunInvokes may be holding indexes into the list. The handle
    // test matters because a new behaviour can be allocated at a dead one's address.
    for (auto& v : invokes_)
        if (v.ownerPtr == &owner && Object::Alive(v.owner) && (!name || v.name == *name)) v.done = true;
}

bool World::HasInvoke(const Behaviour& owner, const std::string* name) const {
    for (const auto& v : invokes_)
        if (!v.done && v.ownerPtr == &owner && Object::Alive(v.owner) && (!name || v.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    // Calls added by a callback wait for the next frame, even with no delay.
    const std::size_t n = invokes_.size();
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < n; ++i) {
        Invocation& v = invokes_[i];
        if (v.done) continue;
        if (!Object::Alive(v.owner)) {
            v.done = true;
            continue;
        }
        if (v.due <= gameTicks_) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                                  : invokes_[a].seq < invokes_[b].seq;
    });
    for (std::size_t i : due) {
        Invocation& v = invokes_[i];
        if (v.done || !Object::Alive(v.owner)) continue;
        auto* owner = const_cast<Behaviour*>(v.ownerPtr);
        std::function<void()> fn;
        if (v.repeat > 0) {
            // The function is copied out because the callback may grow invokes_ and move its
            // entries. Due time advances by one interval, so a call due at 1.0 s every 0.1 s and
            // run at 1.25 s is due at 1.1 s and runs again next frame.
            fn = v.fn;
            v.due += v.repeat;
        } else {
            fn = std::move(v.fn);
            v.done = true;
        }
        Guarded(owner, "Invoke", fn);  // may add invokes: `v` is not used past this point
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& v) { return v.done; }),
                   invokes_.end());
}

// ---- timed routines

Coroutine World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject()->activeInHierarchy() || owner.IsDestroyRequested()) {
        Debug::Log("Coroutine couldn't be started because the game object '" + owner.gameObject()->name +
                   "' is inactive!");
        return {};
    }
    const std::uint64_t id = ++routineSeq_;
    routines_.push_back({owner.handle(), &owner, id, routine.Release()});
    // Runs the routine up to its first wait before returning to the caller.
    ResumeRoutine(routines_.size() - 1);
    return {id};
}

void World::ResumeRoutine(std::size_t index) {
    Routine::Handle frame = routines_[index].frame;
    const std::uint64_t id = routines_[index].id;
    // Saved because one routine can start another, which runs inside it.
    const std::uint64_t outer = runningRoutine_;
    runningRoutine_ = id;
    frame.promise().wait = {};
    frame.resume();
    runningRoutine_ = outer;
    RoutineEntry& e = routines_[index];  // the vector may have grown while the routine ran
    if (auto err = frame.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            ReportException(const_cast<Behaviour*>(e.ownerPtr), "routine", ex.what());
        } catch (...) {
            ReportException(const_cast<Behaviour*>(e.ownerPtr), "routine", "unknown exception");
        }
    }
    // A stop asked for while the routine ran is carried out here, when it is suspended; destroying
    // a running coroutine is undefined behaviour.
    if (e.frame && (frame.done() || e.stopRequested || frame.promise().error)) {
        frame.destroy();
        e.frame = {};
    }
}

bool World::WaitOver(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return frameCount_ > w.afterFrame;
        case RoutineWait::Kind::GameTime: return gameTicks_ >= w.untilTicks;
        case RoutineWait::Kind::RealTime: return realTicks_ >= w.untilTicks;
        case RoutineWait::Kind::Until: {
            try {
                // An empty condition counts as met, and so does one that throws, so the routine
                // goes on rather than waiting forever.
                return !w.until || w.until();
            } catch (const std::exception& e) {
                ReportException(nullptr, "routine condition", e.what());
                return true;
            }
        }
    }
    return true;
}

void World::RunRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.frame) continue;
        if (!Object::Alive(e.owner)) {
            e.frame.destroy();
            e.frame = {};
            continue;
        }
        if (WaitOver(e.frame.promise().wait)) ResumeRoutine(i);
    }
    // Erasing shifts indexes, which ResumeRoutine still needs when a routine is on the stack.
    if (runningRoutine_ == 0)
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.frame; }),
            routines_.end());
}

void World::StopRoutine(const Behaviour& owner, Coroutine c) {
    for (auto& e : routines_) {
        if (e.id != c.id || e.ownerPtr != &owner || !e.frame) continue;
        if (e.id == runningRoutine_) {
            e.stopRequested = true;  // a routine stopping itself ends at its next wait
        } else {
            e.frame.destroy();
            e.frame = {};
        }
    }
}

void World::StopRoutines(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.ownerPtr != &owner || !e.frame || !Object::Alive(e.owner)) continue;
        if (e.id == runningRoutine_) {
            e.stopRequested = true;
        } else {
            e.frame.destroy();
            e.frame = {};
        }
    }
}

// ---- application

void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
    if (hooks_.quit) hooks_.quit();
}

void World::RequestClose() {
    // With a handler installed, closing is up to it: nothing here quits afterwards.
    if (!closeHandler_) return Quit();
    // A copy: the handler may install another one.
    const std::function<void()> handler = closeHandler_;
    handler();
}

void World::SetApplicationPaused(bool paused) {
    ++iteratingActive_;
    const std::size_t n = active_.size();
    // Unlike ForEachLive, this also reaches active behaviours that haven't had Start yet.
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = active_[i]) Guarded(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    --iteratingActive_;
    if (iteratingActive_ == 0 && activeHoles_) CompactActive();
}

// ---- facades

namespace {
// Turns a missing world into an exception instead of a null dereference in the functions below.
World& W() {
    World* w = World::Current();
    if (!w) throw MissingReference("no running world");
    return *w;
}
}  // namespace

float Time::deltaTime() { return W().deltaTime(); }
float Time::unscaledDeltaTime() { return W().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return W().fixedDeltaTime(); }
float Time::smoothDeltaTime() { return W().smoothDeltaTime(); }
float Time::time() { return static_cast<float>(W().time()); }
float Time::unscaledTime() { return static_cast<float>(W().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(W().realtimeSinceStartup()); }
float Time::timeScale() { return W().timeScale(); }
void Time::SetTimeScale(float s) { W().SetTimeScale(s); }
std::int64_t Time::frameCount() { return W().frameCount(); }

void Application::Quit() { W().Quit(); }
int Application::targetFrameRate() { return W().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { W().SetTargetFrameRate(fps); }

}  // namespace kp
