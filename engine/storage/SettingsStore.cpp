#include "engine/storage/SettingsStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SqliteSettingsFile.h"

namespace kp {

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    if (file_) CheckWritten(file_->Checkpoint());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir,
                                                   const OpenOptions& options) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        store->FallBackToMemory("cannot create the folder " + dataDir.string() + " (" + ec.message() + ")");
        return store;
    }
    auto opened = SqliteSettingsFile::Open(dataDir / "settings.db", options.vfs);
    store->values_ = std::move(opened.values);
    store->file_ = std::move(opened.file);
    if (!store->file_) store->FallBackToMemory(opened.problem);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.number : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    return std::string(it != values_.end() && it->second.kind == Kind::Text ? it->second.text : def);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, Value{Kind::Int, value, {}}); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value{Kind::Text, 0, std::string(value)});
}

// An unchanged value skips the database: game code often sets the same value every frame.
void SettingsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second != value) {
        if (file_) CheckWritten(file_->Put(key, value));
        if (it == values_.end()) {
            it = values_.emplace(std::string(key), std::move(value)).first;
        } else {
            it->second = std::move(value);
        }
    }
    if (observer_) {
        const Value copy = it->second;
        Notify(it->first, &copy);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (file_) CheckWritten(file_->Remove(key));
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (observer_) Notify(std::string(key), nullptr);
}

void SettingsStore::DeleteAll() {
    if (file_) CheckWritten(file_->RemoveAll());
    std::vector<std::string> removed;
    if (observer_) {
        for (const auto& [key, value] : values_) removed.push_back(key);
    }
    values_.clear();
    for (const auto& key : removed) Notify(key, nullptr);
}

void SettingsStore::Save() {}

void SettingsStore::Checkpoint() {
    if (file_) CheckWritten(file_->Checkpoint());
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void SettingsStore::SetObserver(Observer observer) { observer_ = std::move(observer); }

bool SettingsStore::IsPersistent() const { return file_ != nullptr; }

// Copies the observer and the key first: the observer may replace itself or change the store.
void SettingsStore::Notify(const std::string& key, const Value* value) const {
    const Observer observer = observer_;
    const std::string keyCopy = key;  // NOLINT(performance-unnecessary-copy-initialization)
    observer(keyCopy, value);
}

void SettingsStore::CheckWritten(bool ok) {
    if (!ok) FallBackToMemory(file_->LastError());
}

void SettingsStore::FallBackToMemory(const std::string& problem) {
    Debug::Log("stored settings: " + problem + "; keeping values in memory");
    file_.reset();
}

}  // namespace kp
