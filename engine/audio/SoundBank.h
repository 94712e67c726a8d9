#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace kp {

class ClipLibrary;

// Named sound groups over a mixer: each play picks one clip of the group. Main thread only.
class SoundBank {
public:
    enum class ClipChoice { Random, Sequential };

    struct Group {
        std::string name;
        std::vector<std::string> clips;  // clip names in the library
        float volume = 1.0f;
        int voiceLimit = 0;  // voices of the group sounding at once; 0 = no limit
        ClipChoice choice = ClipChoice::Random;
        bool loop = false;
    };

    enum class Op { Play, Stop, StopAll };
    struct Event {
        Op op;
        std::string group;  // empty for StopAll
    };
    using Observer = std::function<void(const Event&)>;
    // Integers from lo up to, not including, hi (the engine generator's convention).
    using RandomInt = std::function<int(int lo, int hi)>;

    // Both must outlive the bank.
    SoundBank(Mixer& mixer, const ClipLibrary& clips);

    // Adds or replaces a group.
    void AddGroup(Group group);
    bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }
    // The group's definition, or null.
    const Group* GroupDef(const std::string& name) const {
        auto it = groups_.find(name);
        return it == groups_.end() ? nullptr : &it->second.def;
    }
    // Without a generator a random group plays its first clip that is not the last one played.
    void SetRandom(RandomInt random) { random_ = std::move(random); }
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Starts one voice of the group at group volume x volumeFactor; at the group's voice limit the
    // oldest voice of the group stops first. Unknown groups, or groups without a loadable clip,
    // play nothing and log once. Returns the voice, or 0.
    Mixer::VoiceId PlayGroup(const std::string& name, float volumeFactor = 1.0f);
    void StopGroup(const std::string& name);
    // Stops every voice the bank started (not the voices of audio sources).
    void StopAll();
    bool GroupPlaying(const std::string& name) const;

private:
    struct State {
        Group def;
        Mixer::Tag tag = 0;
        int last = -1;  // index into def.clips of the last clip played
    };

    State* FindGroup(const std::string& name);
    int PickClip(State& group, const std::vector<int>& loadable);
    std::vector<int> LoadableClips(const State& group) const;
    void MakeRoom(const State& group);
    void Notify(Op op, const std::string& group) const;
    void LogOnce(const std::string& line);

    Mixer& mixer_;
    const ClipLibrary& clips_;
    Mixer::Tag tag_;  // owner tag of every voice the bank starts
    std::map<std::string, State, std::less<>> groups_;
    RandomInt random_;
    Observer observer_;
    std::set<std::string, std::less<>> logged_;
};

}  // namespace kp
