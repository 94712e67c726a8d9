// core: one run of the app: the objects of the loaded scenes, the frame loop, game and real
// time, delayed calls, timed routines, deferred destruction, scenes, engine modules.
//
// One frame (Tick): main-thread queue and input, fixed steps of 0.02 s of game time
// (FixedUpdate, then the modules' physics step and contact callbacks), Update, delayed calls,
// timed routines, the modules' animation step, LateUpdate, the modules' draw step, then
// destruction and any scene load asked for during the frame.
#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"

namespace kp {

// Time is counted in integer microseconds: summing float frame times drifts.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000;
Ticks SecondsToTicks(double seconds);

// An engine subsystem (physics, input, animation, audio, drawing) hooked into the frame.
class Module {
public:
    virtual ~Module() = default;
    virtual void OnFrameStart(World&) {}     // input
    virtual void OnFixedStep(World&) {}      // after FixedUpdate: physics and contacts
    virtual void OnAfterRoutines(World&) {}  // animations, tweens, particles, sound
    virtual void OnRender(World&) {}         // after LateUpdate: the draw list
    virtual void OnEndFrame(World&) {}       // after destruction
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneLoaded(World&) {}
};

// Observers for the scenario runner's trace.
struct WorldHooks {
    std::function<void(const std::string& name, int index)> sceneLoaded;
    std::function<void(float)> timeScaleChanged;
    std::function<void()> quit;
    std::function<void(GameObject&, bool)> activeChanged;
};

class World {
public:
    explicit World(std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running app; set by the constructor, cleared by the destructor.
    static World* Current();
    void MakeCurrent();

    // Runs one frame that took `realSeconds` of real time.
    void Tick(double realSeconds);
    // Runs `frames` frames of 1/targetFrameRate each.
    void RunFrames(int frames);
    bool inFrame() const { return inFrame_; }

    // Time.
    double time() const { return gameTicks_ / double(kTicksPerSecond); }
    double unscaledTime() const { return realTicks_ / double(kTicksPerSecond); }
    double realtimeSinceStartup() const { return unscaledTime(); }
    double fixedTime() const { return fixedTicks_ / double(kTicksPerSecond); }
    Ticks gameTicks() const { return gameTicks_; }
    Ticks realTicks() const { return realTicks_; }
    float deltaTime() const;
    float unscaledDeltaTime() const { return float(realDelta_) / kTicksPerSecond; }
    float fixedDeltaTime() const { return float(kFixedStep) / kTicksPerSecond; }
    float smoothDeltaTime() const { return smoothDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFixedStep() const { return inFixedStep_; }
    static constexpr Ticks kFixedStep = 20'000;
    static constexpr Ticks kMaxDelta = 333'333;

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void RequestDestroy(Object* obj, float delaySeconds);
    void DontDestroyOnLoad(GameObject* obj);
    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    std::vector<Transform*>& RootTransformsMutable() { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // First object matching a name or a path from a root ("a/b/c").
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk([&](GameObject& g) {
            if (found || (!includeInactive && !g.activeInHierarchy())) return;
            found = g.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (T* t : g.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Depth-first over every object, roots in order.
    void Walk(const std::function<void(GameObject&)>& fn) const;

    // While a scope is open (a scene or template being built), Awake and OnEnable of new
    // behaviours wait until the outermost scope closes, so that builders fill fields first.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w), start_(w.BeginBuild()) {}
        ~BuildScope() { w_.EndBuild(start_); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
        std::size_t start_;
    };

    SceneManager& scenes() { return scenes_; }
    RandomGenerator& random() { return random_; }
    WallClock& clock() { return clock_; }
    const MainThreadQueuePtr& mainQueue() const { return mainQueue_; }
    WorldHooks& hooks() { return hooks_; }

    // Application.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // The window's close button or the system asking the app to close: the installed handler
    // decides (the shell asks first); without one the app quits.
    void RequestClose();
    void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    void SetApplicationPaused(bool paused);
    int sleepTimeout = 0;  // -1 never sleeps

    // Modules, created on first use; phases run in creation order.
    template <class M>
    M& Get() {
        if (M* m = Find<M>()) return *m;
        auto owned = std::make_unique<M>(*this);
        M* raw = owned.get();
        modules_.push_back({std::type_index(typeid(M)), std::move(owned)});
        return *raw;
    }
    template <class M>
    M* Find() const {
        for (const auto& e : modules_)
            if (e.type == std::type_index(typeid(M))) return static_cast<M*>(e.module.get());
        return nullptr;
    }

    // Used by Behaviour and GameObject.
    void OnAttached(Component& c);
    void OnActiveChanged(GameObject& g, bool wasActive);
    void OnEnabledChanged(Behaviour& b);
    void AddInvoke(Behaviour& owner, const std::string& name, Ticks delay, Ticks repeat, std::function<void()> fn);
    void CancelInvokes(const Behaviour& owner, const std::string* name);
    bool HasInvoke(const Behaviour& owner, const std::string* name) const;
    Coroutine StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const Behaviour& owner, Coroutine c);
    void StopRoutines(const Behaviour& owner);
    std::size_t pendingInvokeCount() const { return invokes_.size(); }
    std::size_t routineCount() const { return routines_.size(); }
    // Runs `fn` on behalf of `b`, logging instead of letting an exception out.
    template <class F>
    void Guarded(Behaviour* b, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(b, what, e.what());
        } catch (...) {
            ReportException(b, what, "unknown exception");
        }
    }
    static void ReportException(Behaviour* b, const char* what, const char* message);

private:
    friend class SceneManager;
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<Module> module;
    };
    struct Invocation {
        Handle owner;
        const Behaviour* ownerPtr;
        std::string name;
        Ticks due;
        Ticks repeat;
        std::uint64_t seq;
        std::function<void()> fn;
        bool done = false;
    };
    struct RoutineEntry {
        Handle owner;
        const Behaviour* ownerPtr;
        std::uint64_t id;
        Routine::Handle frame;
        bool stopRequested = false;
    };
    struct DelayedDestroy {
        Handle target;
        Object* ptr;
        Ticks due;
    };

    std::size_t BeginBuild();
    void EndBuild(std::size_t start);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b, bool stopRoutines);
    void SetLive(GameObject& g, bool parentActive);
    void RunPendingStarts();
    template <class F>
    void ForEachLive(F&& f);
    void RunFixedSteps(Ticks gameDelta);
    void RunInvokes();
    void RunRoutines();
    bool WaitOver(const RoutineWait& w) const;
    void ResumeRoutine(std::size_t index);
    void FlushDestroys();
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject& g);
    void RemoveFromActive(Behaviour& b);
    void CompactActive();
    void DestroyAllForUnload();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> active_;
    bool activeHoles_ = false;
    int iteratingActive_ = 0;
    std::vector<std::pair<Handle, Behaviour*>> pendingStart_;
    std::vector<std::pair<Handle, Behaviour*>> awakeQueue_;
    int building_ = 0;

    std::vector<Invocation> invokes_;
    std::uint64_t invokeSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    std::uint64_t routineSeq_ = 0;
    std::uint64_t runningRoutine_ = 0;

    std::vector<Object*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<ModuleEntry> modules_;
    SceneManager scenes_;
    RandomGenerator random_;
    WallClock clock_;
    MainThreadQueuePtr mainQueue_;
    WorldHooks hooks_;

    Ticks gameTicks_ = 0, realTicks_ = 0, fixedTicks_ = 0, fixedAccum_ = 0;
    Ticks gameDelta_ = 0, realDelta_ = 0;
    float timeScale_ = 1.f;
    float smoothDelta_ = 0.02f;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 50;
    bool inFrame_ = false;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    std::function<void()> closeHandler_;
};

// Game-facing time, of the current world.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float s);
    static std::int64_t frameCount();
};

class Application {
public:
    static void Quit();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace kp
