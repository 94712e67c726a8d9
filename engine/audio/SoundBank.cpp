/*
 * Turns a named group into one mixer voice. PlayGroup finds the group, keeps the clips the library
 * has, picks one, makes room under the voice limit and starts the voice with two tags. The bank's
 * tag lets StopAll end what the bank started, while the group's tag is used to count or stop one
 * group. The index of the last clip, kept per group, steers the next pick.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace kp {

SoundBank::SoundBank(Mixer& mixer, const ClipLibrary& clips) : mixer_(mixer), clips_(clips), tag_(Mixer::NewTag()) {}

void SoundBank::AddGroup(Group group) {
    // The key is made from a copy, because the whole group, name included, is moved into the
    // definition below.
    std::string name = group.name;
    auto [it, fresh] = groups_.try_emplace(std::move(name));
    // A replaced group keeps its tag, so voices started under the old definition still count
    // towards the limit and StopGroup still reaches them.
    if (fresh) it->second.tag = Mixer::NewTag();
    it->second.def = std::move(group);
    // The old index pointed into the previous clip list, so the choice starts afresh.
    it->second.last = -1;
}

SoundBank::State* SoundBank::FindGroup(const std::string& name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

// Gives indices into def.clips in ascending order, which the sequential choice relies on.
std::vector<int> SoundBank::LoadableClips(const State& group) const {
    std::vector<int> loadable;
    for (int i = 0; i < static_cast<int>(group.def.clips.size()); ++i) {
        if (clips_.Has(group.def.clips[i])) loadable.push_back(i);
    }
    return loadable;
}

// `loadable` must not be empty; PlayGroup returns before this call when it is.
int SoundBank::PickClip(State& group, const std::vector<int>& loadable) {
    auto count = static_cast<int>(loadable.size());
    if (group.def.choice == ClipChoice::Sequential) {
        // With loadable {0, 2, 3}, last 2 gives 3, and last 3 finds nothing higher and wraps to 0.
        for (int index : loadable) {
            if (index > group.last) return index;
        }
        return loadable.front();
    }
    // Random without immediate repeat: draw among the others, then skip over the last one.
    int lastSlot = -1;
    for (int i = 0; i < count; ++i) {
        if (loadable[i] == group.last) lastSlot = i;
    }
    int choices = lastSlot >= 0 && count > 1 ? count - 1 : count;
    int draw = random_ ? random_(0, choices) : 0;
    if (draw < 0 || draw >= choices) draw = 0;  // a misbehaving generator must not index out of range
    // With loadable {0, 2, 5} and last 2, lastSlot is 1 and choices is 2: draw 0 gives clip 0,
    // draw 1 moves up to slot 2 and gives clip 5.
    if (lastSlot >= 0 && count > 1 && draw >= lastSlot) ++draw;
    return loadable[draw];
}

void SoundBank::MakeRoom(const State& group) {
    if (group.def.voiceLimit <= 0) return;
    std::vector<Mixer::VoiceId> voices = mixer_.GroupVoices(group.tag);
    auto limit = static_cast<std::size_t>(group.def.voiceLimit);
    // Leaves one place below the limit for the voice about to start: with limit 2 and 3 voices,
    // the first two are stopped.
    for (std::size_t i = 0; i + limit <= voices.size(); ++i) mixer_.Stop(voices[i]);
}

Mixer::VoiceId SoundBank::PlayGroup(const std::string& name, float volumeFactor) {
    State* group = FindGroup(name);
    if (!group) {
        LogOnce("sound group not found: " + name);
        return 0;
    }
    std::vector<int> loadable = LoadableClips(*group);
    if (loadable.empty()) {
        LogOnce("sound group has no loadable clips: " + name);
        return 0;
    }
    int index = PickClip(*group, loadable);
    // Stored before the mixer answers, so a play that yields no voice still moves the choice on.
    group->last = index;
    MakeRoom(*group);
    Mixer::VoiceId voice = mixer_.Play(clips_.Get(group->def.clips[index]), group->def.volume * volumeFactor,
                                       group->def.loop, tag_, group->tag);
    if (voice != 0) Notify(Op::Play, name);
    return voice;
}

void SoundBank::StopGroup(const std::string& name) {
    State* group = FindGroup(name);
    if (!group) {
        LogOnce("sound group not found: " + name);
        return;
    }
    mixer_.StopGroup(group->tag);
    Notify(Op::Stop, name);
}

void SoundBank::StopAll() {
    mixer_.StopOwner(tag_);  // the bank's own voices; audio sources are not the bank's to stop
    Notify(Op::StopAll, "");
}

bool SoundBank::GroupPlaying(const std::string& name) const {
    auto it = groups_.find(name);
    return it != groups_.end() && !mixer_.GroupVoices(it->second.tag).empty();
}

void SoundBank::Notify(Op op, const std::string& group) const {
    if (observer_) observer_({op, group});
}

void SoundBank::LogOnce(const std::string& line) {
    if (logged_.insert(line).second) Debug::Log(line);
}

}  // namespace kp
