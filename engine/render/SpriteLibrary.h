#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kp {

// The pictures of the baked atlas by name: page, pixel rect, native size. Main thread only.
//
// Reads the baker's index, atlas.json:
//   {"pages": [{"file": "atlas.png", "width": W, "height": H}, ...],
//    "pictures": {"<name>": {"page": 0, "x": 0, "y": 0, "w": 64, "h": 64}, ...}}
// x and y count from the top-left corner of the page image. A page file must stay inside the
// index's folder; a picture must lie inside its page.
class SpriteLibrary {
public:
    // World sprites are drawn at this many pixels per world unit.
    static constexpr float kPixelsPerUnit = 100.f;

    struct Page {
        std::string file;  // relative to the index's folder
        int width = 0, height = 0;
    };
    struct Picture {
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The library the game draws from; an empty one until SetCurrent installs another.
    static SpriteLibrary& Current();
    // Installs `library` process-wide (null puts the empty one back).
    static void SetCurrent(std::shared_ptr<SpriteLibrary> library);

    // Replaces the contents with the index at `atlasJson`. A missing or malformed index is
    // logged and leaves the library empty (false); bad entries are logged and skipped.
    bool Load(const std::filesystem::path& atlasJson);
    // Adds or replaces a picture (tests, generated pictures). Returns false, logged, when the
    // picture does not fit a known page or has no area.
    bool Add(const std::string& name, const Picture& picture);
    int AddPage(Page page);
    void Clear();

    bool Has(std::string_view name) const;
    // Null, logged once per name, for an unknown picture.
    const Picture* Find(std::string_view name) const;
    // Size in pixels; 0 x 0, logged once, for an unknown picture.
    Vector2 PixelSize(std::string_view name) const;
    // Size in world units (pixels / kPixelsPerUnit).
    Vector2 NativeSize(std::string_view name) const;

    const std::vector<Page>& pages() const { return pages_; }
    std::size_t size() const { return pictures_.size(); }
    // The folder the index was read from (page files are relative to it).
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::vector<Page> pages_;
    std::map<std::string, Picture, std::less<>> pictures_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace kp
