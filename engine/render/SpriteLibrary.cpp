/*
 * Keeps an atlas index in memory, pages by number and pictures by name, and checks a picture
 * against its page before storing it. Load reads the pages first because Add looks up the page a
 * picture names; for generated pictures AddPage must likewise come before Add. The size queries go
 * through Find, which remembers the names it has logged, while Has asks without logging. Callers
 * share one process-wide instance that SetCurrent can swap.
 */
#include "engine/render/SpriteLibrary.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FolderPath.h"
#include "engine/core/Log.h"

namespace kp {
namespace {

using Json = nlohmann::json;

// Larger than any page the baker writes; keeps pixel arithmetic far from overflow.
constexpr int kMaxPageSide = 16384;

// Built on first use and never null, as SetCurrent replaces a null pointer by a new empty library;
// Current can therefore dereference it unchecked.
std::shared_ptr<SpriteLibrary>& Installed() {
    static std::shared_ptr<SpriteLibrary> library = std::make_shared<SpriteLibrary>();
    return library;
}

// An integer field within [lo, hi], or false.
bool IntField(const Json& entry, const char* key, int lo, int hi, int& out) {
    // Both 64.0 and "64" are refused here. Reading into 64 bits lets the range check see values
    // too large for an int.
    if (!entry.contains(key) || !entry[key].is_number_integer()) return false;
    const std::int64_t v = entry[key].get<std::int64_t>();
    if (v < lo || v > hi) return false;
    out = int(v);
    return true;
}

bool ReadPage(const Json& entry, SpriteLibrary::Page& page) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) return false;
    page.file = entry["file"].get<std::string>();
    return IsInsideFolder(page.file) && IntField(entry, "width", 1, kMaxPageSide, page.width) &&
           IntField(entry, "height", 1, kMaxPageSide, page.height);
}

// The page limit is only a coarse bound; Add compares the number with the pages really present.
bool ReadPicture(const Json& entry, SpriteLibrary::Picture& p) {
    return entry.is_object() && IntField(entry, "page", 0, 1 << 20, p.page) &&
           IntField(entry, "x", 0, kMaxPageSide, p.x) && IntField(entry, "y", 0, kMaxPageSide, p.y) &&
           IntField(entry, "w", 1, kMaxPageSide, p.w) && IntField(entry, "h", 1, kMaxPageSide, p.h);
}

}  // namespace

SpriteLibrary& SpriteLibrary::Current() { return *Installed(); }

void SpriteLibrary::SetCurrent(std::shared_ptr<SpriteLibrary> library) {
    // This may destroy the previous library, so references and Picture pointers taken from it must
    // not be kept across the call.
    Installed() = library ? std::move(library) : std::make_shared<SpriteLibrary>();
}

void SpriteLibrary::Clear() {
    folder_.clear();
    pages_.clear();
    pictures_.clear();
    reportedMissing_.clear();
}

bool SpriteLibrary::Load(const std::filesystem::path& atlasJson) {
    Clear();
    const std::string shown = atlasJson.filename().string();
    std::ifstream in(atlasJson);
    if (!in) {
        Debug::Log("atlas index missing: " + shown);
        return false;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // takes the error return below.
    const Json index = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() || !index.contains("pictures") ||
        !index["pictures"].is_object()) {
        Debug::Log("atlas index has no \"pages\" array and \"pictures\" object: " + shown);
        return false;
    }
    folder_ = atlasJson.parent_path();
    // A bad page keeps its slot (as an empty page) so that later page numbers stay right.
    for (const Json& entry : index["pages"]) {
        Page page;
        if (!ReadPage(entry, page)) {
            Debug::Log("atlas page " + std::to_string(pages_.size()) + " is malformed; its pictures are skipped");
            // ReadPage may have filled some fields before it failed. The reset brings the width
            // back to 0, which makes Add refuse this page's pictures.
            page = Page{};
        }
        pages_.push_back(std::move(page));
    }
    for (const auto& [name, entry] : index["pictures"].items()) {
        Picture p;
        if (!ReadPicture(entry, p)) {
            Debug::Log("atlas picture entry is malformed: " + name);
            continue;
        }
        Add(name, p);
    }
    return true;
}

int SpriteLibrary::AddPage(Page page) {
    pages_.push_back(std::move(page));
    return int(pages_.size()) - 1;
}

bool SpriteLibrary::Add(const std::string& name, const Picture& p) {
    // Tested first so that the sums below never index a page that does not exist. On a page 1024
    // wide, x 960 with w 64 ends at 1024 and fits, x 961 does not.
    const bool pageOk = p.page >= 0 && std::size_t(p.page) < pages_.size() && pages_[std::size_t(p.page)].width > 0;
    // 64-bit sums: stored rects must not wrap around the page edge.
    const bool fits = pageOk && p.x >= 0 && p.y >= 0 && p.w > 0 && p.h > 0 &&
                      std::int64_t(p.x) + p.w <= pages_[std::size_t(p.page)].width &&
                      std::int64_t(p.y) + p.h <= pages_[std::size_t(p.page)].height;
    if (!fits) {
        Debug::Log("atlas picture " + name + " does not lie inside a page; skipped");
        return false;
    }
    pictures_[name] = p;
    reportedMissing_.erase(name);
    return true;
}

bool SpriteLibrary::Has(std::string_view name) const { return pictures_.find(name) != pictures_.end(); }

// The pointer survives later additions, since map nodes do not move; Clear and Load end its life.
const SpriteLibrary::Picture* SpriteLibrary::Find(std::string_view name) const {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return &it->second;
    // The insertion succeeds only for a name not yet in the set, which limits the log to one line
    // per name until Clear.
    if (reportedMissing_.emplace(name).second) Debug::Log("sprite not found: " + std::string(name));
    return nullptr;
}

Vector2 SpriteLibrary::PixelSize(std::string_view name) const {
    const Picture* p = Find(name);
    return p ? Vector2{float(p->w), float(p->h)} : Vector2{};
}

Vector2 SpriteLibrary::NativeSize(std::string_view name) const { return PixelSize(name) / kPixelsPerUnit; }

}  // namespace kp
