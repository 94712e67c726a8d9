#include "engine/storage/SettingsStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SettingsUpkeep.h"
#include "engine/storage/SqliteSettingsFile.h"

namespace kp {

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    upkeep_.reset();  // lets a running checkpoint or backup finish
    if (unsaved_) Recover();
    // Closing the last connection folds back the log, which the checkpoints keep small.
    file_.reset();
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir, const OpenOptions& options) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = dataDir / "settings.db";
    store->options_ = options;
    store->upkeep_ = std::make_unique<SettingsUpkeep>(options.upkeepThread);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        store->FallBackToMemory("cannot create the folder " + dataDir.string() + " (" + ec.message() + ")");
        return store;
    }
    auto opened = SqliteSettingsFile::Open(store->path_, options.vfs);
    store->values_ = std::move(opened.values);
    store->complete_ = opened.complete;
    store->file_ = std::move(opened.file);
    if (!store->file_) store->FallBackToMemory(opened.problem);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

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
        AfterWrite();
        if (!complete_) changes_.keys[std::string(key)] = value;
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
    AfterWrite();
    if (!complete_) changes_.keys[std::string(key)] = std::nullopt;
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (observer_) Notify(std::string(key), nullptr);
}

void SettingsStore::DeleteAll() {
    if (file_) CheckWritten(file_->RemoveAll());
    AfterWrite();
    if (!complete_) changes_ = Changes{true, {}};
    std::vector<std::string> removed;
    if (observer_) {
        for (const auto& [key, value] : values_) removed.push_back(key);
    }
    values_.clear();
    for (const auto& key : removed) Notify(key, nullptr);
}

void SettingsStore::Save() {}

// The size limit: past it the log is folded back on the housekeeping thread, not in this write;
// not at every write, since a thread that checkpoints all the time keeps the log from starting over.
void SettingsStore::AfterWrite() {
    if (path_.empty()) return;
    if (!file_) {
        unsaved_ = true;
        return;
    }
    changedSinceBackup_ = true;
    const int pages = file_->WalPages();
    if (pages < checkpointAskedAt_) checkpointAskedAt_ = 0;  // the log started over
    // Asked again a little later when the last one could not fold everything back.
    if (pages >= kCheckpointPages && (checkpointAskedAt_ == 0 || pages >= checkpointAskedAt_ + kCheckpointPages / 4)) {
        checkpointAskedAt_ = pages;
        PostCheckpoint();
    }
    if (pages >= kMaxWalPages) {
        upkeep_->Drain();  // a checkpoint running there would make this one give up
        if (!file_->FoldBack() && !foldBackLogged_) {
            // The values are safe in the log; only its size is at stake.
            foldBackLogged_ = true;
            Debug::Log("stored settings: " + file_->LastError());
        }
    }
}

// Both steps wait for the end of a frame, one frame each: the checkpoint syncs the log (a write
// of the game to a file being synced waits for the disk), and the log's new start takes the
// write lock for the length of a sync.
void SettingsStore::PostCheckpoint() {
    SettingsUpkeep* upkeep = upkeep_.get();
    upkeep->PostAtRelease("checkpoint", [upkeep, path = path_, vfs = options_.vfs] {
        bool complete = false;
        std::string note = SqliteSettingsFile::CheckpointPassive(path, vfs, complete);
        if (complete) {
            upkeep->PostAtRelease("start over", [path, vfs] { return SqliteSettingsFile::StartLogOver(path, vfs); });
        }
        return note;
    });
}

void SettingsStore::FrameEnded() {
    if (upkeep_) upkeep_->Release();
}

void SettingsStore::Upkeep() {
    if (path_.empty()) return;
    LogUpkeepNotes();
    if (unsaved_ && !Recover()) return;
    PostCheckpoint();
    if (changedSinceBackup_) {
        changedSinceBackup_ = false;
        upkeep_->Post("backup", [path = path_, vfs = options_.vfs] { return SqliteSettingsFile::Backup(path, vfs); });
    }
    // A scene load is itself a long frame.
    upkeep_->Release();
}

void SettingsStore::Checkpoint() {
    if (file_) CheckWritten(file_->Checkpoint());
}

void SettingsStore::FinishUpkeep() {
    if (!upkeep_) return;
    upkeep_->Drain();
    LogUpkeepNotes();
}

void SettingsStore::LogUpkeepNotes() {
    if (!upkeep_) return;
    for (const std::string& note : upkeep_->TakeNotes()) Debug::Log(note);
}

// A run that read the file whole writes what it holds; one that could not adds its changes to
// what the file holds now.
bool SettingsStore::Recover() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    auto opened = SqliteSettingsFile::Reopen(path_, options_.vfs, complete_ ? &values_ : nullptr, changes_);
    if (!opened.file) return false;
    if (!complete_) {
        values_ = std::move(opened.values);
        complete_ = true;
        changes_ = {};
    }
    file_ = std::move(opened.file);
    unsaved_ = false;
    changedSinceBackup_ = true;
    Debug::Log("stored settings: writing works again; the file holds every value of this run");
    return true;
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void SettingsStore::SetObserver(Observer observer) { observer_ = std::move(observer); }

bool SettingsStore::IsPersistent() const { return file_ != nullptr && !unsaved_; }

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
    Debug::Log("stored settings: " + problem + "; keeping values in memory" +
               (path_.empty() ? std::string() : " until writing works again"));
    file_.reset();
    if (!path_.empty()) unsaved_ = true;
}

}  // namespace kp
