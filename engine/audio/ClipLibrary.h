#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"

namespace kp {

// Clips by name, from a baked sound folder: short ones loaded whole, long ones (songs) streamed
// from their files while they play. Main thread only.
//
// The folder holds sounds.json, as the asset baker writes it:
//   {"sounds": {"<clip name>": {"file": "sounds/x.wav", "sample_rate": 22050, "channels": 1, "frames": N}}}
// next to the WAV files it names. "file" must stay inside the folder.
class ClipLibrary {
public:
    // Clips longer than this many seconds stay in their files.
    static constexpr double kStreamLongerThan = 10.0;

    // Loads every clip of the folder's index; returns how many loaded. Bad entries and files are
    // logged and skipped. Clips already in the library stay unless a new one has the same name.
    int LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces a clip (tests, synthesised sounds).
    void Add(ClipPtr clip);
    // The clip of that name; null, logged once per name, when there is none.
    ClipPtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, ClipPtr, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace kp
