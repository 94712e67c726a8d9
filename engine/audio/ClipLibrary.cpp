/*
 * Builds clips from a folder's sounds.json and hands them out by name. LoadFolder takes the index
 * from ReadIndex, then LoadEntry checks each entry's path, reads the WAV file and compares its
 * shape with the index. A bad entry yields null and is skipped, so one broken sound does not cost
 * the others.
 */
#include "engine/audio/ClipLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/WavReader.h"
#include "engine/core/FolderPath.h"
#include "engine/core/Log.h"

namespace kp {
namespace {

using Json = nlohmann::json;

std::optional<Json> ReadIndex(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::Log("sound index missing: " + file.filename().string());
        return std::nullopt;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is not an object, so the
    // test below catches syntax errors too.
    Json index = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!index.is_object() || !index.contains("sounds") || !index["sounds"].is_object()) {
        Debug::Log("sound index has no \"sounds\" object: " + file.filename().string());
        return std::nullopt;
    }
    return std::move(index["sounds"]);
}

// Logs when the index disagrees with the file; the file wins, since it is what plays.
void CheckAgainstIndex(const std::string& name, const Json& entry, const AudioClip& clip) {
    // A key that is absent or not an integer counts as agreement, so an entry may leave out its
    // shape fields.
    auto differs = [&entry](const char* key, std::int64_t actual) {
        const Json* v = entry.contains(key) ? &entry[key] : nullptr;
        return v && v->is_number_integer() && v->get<std::int64_t>() != actual;
    };
    if (differs("sample_rate", clip.sampleRate()) || differs("channels", clip.channels()) ||
        differs("frames", clip.frames())) {
        Debug::Log("sound index disagrees with file for clip " + name + "; using the file");
    }
}

ClipPtr LoadEntry(const std::filesystem::path& folder, const std::string& name, const Json& entry) {
    const Json* file = entry.is_object() && entry.contains("file") ? &entry["file"] : nullptr;
    if (!file || !file->is_string()) {
        Debug::Log("sound index entry without a file: " + name);
        return nullptr;
    }
    std::filesystem::path relative(file->get<std::string>());
    // Checked before the path is joined, because joining an absolute path with operator/ would
    // drop the folder altogether.
    if (!IsInsideFolder(relative)) {
        Debug::Log("sound index entry points outside its folder: " + name);
        return nullptr;
    }
    ClipPtr clip = WavReader::Load(folder / relative, name, ClipLibrary::kStreamLongerThan);
    if (clip) CheckAgainstIndex(name, entry, *clip);
    return clip;
}

}  // namespace

int ClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::optional<Json> index = ReadIndex(folder / "sounds.json");
    if (!index) return 0;
    int loaded = 0;
    for (const auto& [name, entry] : index->items()) {
        if (ClipPtr clip = LoadEntry(folder, name, entry)) {
            Add(std::move(clip));
            ++loaded;
        }
    }
    return loaded;
}

void ClipLibrary::Add(ClipPtr clip) {
    if (!clip) return;
    // Copied out first, because the next statement moves the pointer that owns the string.
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

ClipPtr ClipLibrary::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name. Add does not clear the entry, so the name stays marked even if its clip arrives later.
    if (reportedMissing_.insert(name).second) Debug::Log("audio clip not found: " + name);
    return nullptr;
}

}  // namespace kp
