// core: the build list of scenes, by position and by name, and loading them.
// A load asked for during a frame happens at the end of that frame; an asynchronous load at
// the end of the next one. Loading replaces the current scene: every root object not marked
// to survive scene loads is destroyed, then the scene's builder runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class World;

struct AsyncOperation {
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& w) : world_(w) {}

    // Adds a scene at the next build position; `aliases` are further names that load it.
    int Add(std::string name, Builder build, std::vector<std::string> aliases = {});
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    // Build position of a name or alias, -1 if none.
    int IndexOf(std::string_view name) const;
    const std::string& NameAt(int index) const;

    void LoadScene(int index);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    bool loadPending() const { return pendingIndex_ >= 0; }

    // Frame loop: runs a due load. Returns true when a scene was loaded.
    bool RunPendingLoad();

private:
    struct Entry {
        std::string name;
        std::vector<std::string> aliases;
        Builder build;
    };
    void Perform(int index);
    bool Valid(int index, std::string_view what) const;

    World& world_;
    std::vector<Entry> scenes_;
    std::string activeName_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
    int pendingFramesLeft_ = 0;
    std::shared_ptr<AsyncOperation> pendingOp_;
};

}  // namespace kp
