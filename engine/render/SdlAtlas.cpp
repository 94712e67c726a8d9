#include "engine/render/SdlAtlas.h"

#include <png.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <future>

#include "engine/core/FolderPath.h"

namespace kp {
namespace {

constexpr int kMaxPageSide = 8192;
constexpr std::size_t kMaxPages = 64;  // a page is at most 8192 pixels a side

// Reads a PNG as ARGB8888 pixels straight into `out` (the caller's, so that libpng's longjmp
// skips no destructor). Any colour type is expanded to 8-bit with alpha. Only a picture of the
// size the index gave is read: the pictures' rectangles were checked against that size.
bool ReadPngArgb(FILE* in, int width, int height, std::vector<std::uint32_t>* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w != png_uint_32(width) || h != png_uint_32(height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);  // B, G, R, A bytes: ARGB8888 on a little-endian machine
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->resize(std::size_t(w) * h);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(out->data() + std::size_t(y) * w), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// An index field as a whole number in [lo, hi]; -1 when it is missing, not a number or out of range.
int Field(const nlohmann::json& entry, const char* name, int lo = 0, int hi = kMaxPageSide) {
    if (!entry.is_object()) return -1;
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return -1;
    const auto v = it->get<std::int64_t>();
    return v >= lo && v <= hi ? int(v) : -1;
}

// The pages: a bad entry keeps its place, unnamed, so that the pictures' page numbers hold.
void ReadPages(const nlohmann::json& entries, SdlAtlas& atlas) {
    if (entries.size() > kMaxPages) {
        atlas.messages.push_back("draw: the atlas index lists " + std::to_string(entries.size()) +
                                 " pages; reading the first " + std::to_string(kMaxPages));
        atlas.ok = false;
    }
    atlas.pages.resize(std::min(entries.size(), kMaxPages));
    for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
        const auto& entry = entries[i];
        SdlAtlas::Page& page = atlas.pages[i];
        const std::string file = entry.is_object() && entry.contains("file") && entry["file"].is_string()
                                     ? entry["file"].get<std::string>()
                                     : "";
        // A page names a file inside the index's folder, as the sprite library accepts it.
        const std::filesystem::path name(file);
        const int w = Field(entry, "width", 1), h = Field(entry, "height", 1);
        if (!IsInsideFolder(name) || name.filename().empty() || name.filename() == "." || w < 0 || h < 0) {
            atlas.messages.push_back("draw: atlas page " + std::to_string(i) + " has a bad file name or size ('" +
                                     file + "')");
            atlas.ok = false;
            continue;
        }
        page.file = file;
        page.width = w;
        page.height = h;
    }
}

// The groups the index lists; a page no group claims (or an index without groups) is a group of
// its own, resident when the index has no groups at all, as every page was decoded at start.
void ReadGroups(const nlohmann::json& doc, SdlAtlas& atlas) {
    const bool listed = doc.contains("groups") && doc["groups"].is_array();
    if (listed) {
        for (const auto& entry : doc["groups"]) {
            SdlAtlas::Group group;
            if (!entry.is_object()) continue;
            group.name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
            group.resident =
                entry.contains("resident") && entry["resident"].is_boolean() && entry["resident"].get<bool>();
            const int id = int(atlas.groups.size());
            for (const auto& p :
                 entry.contains("pages") && entry["pages"].is_array() ? entry["pages"] : nlohmann::json::array()) {
                const std::int64_t page = p.is_number_integer() ? p.get<std::int64_t>() : -1;
                if (page < 0 || std::size_t(page) >= atlas.pages.size() || atlas.pages[std::size_t(page)].group >= 0) {
                    atlas.messages.push_back("draw: atlas group '" + group.name +
                                             "' lists a page that is not its own; left out");
                    continue;
                }
                atlas.pages[std::size_t(page)].group = id;
                group.pages.push_back(int(page));
            }
            if (!group.pages.empty()) atlas.groups.push_back(std::move(group));
        }
    }
    for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
        if (atlas.pages[i].group >= 0) continue;
        atlas.pages[i].group = int(atlas.groups.size());
        atlas.groups.push_back(SdlAtlas::Group{atlas.pages[i].file, {int(i)}, !listed});
    }
}

void ReadPictures(const nlohmann::json& doc, SdlAtlas& atlas) {
    const auto pictures =
        doc.contains("pictures") && doc["pictures"].is_object() ? doc["pictures"] : nlohmann::json::object();
    for (const auto& [name, p] : pictures.items()) {
        const SdlAtlas::Picture pic{name, Field(p, "page"), Field(p, "x"), Field(p, "y"), Field(p, "w"), Field(p, "h")};
        const SdlAtlas::Page* page =
            pic.page >= 0 && std::size_t(pic.page) < atlas.pages.size() ? &atlas.pages[std::size_t(pic.page)] : nullptr;
        if (page && page->file.empty()) continue;  // its page's fault is logged already
        if (!page || pic.x < 0 || pic.y < 0 || pic.w <= 0 || pic.h <= 0 || pic.x + pic.w > page->width ||
            pic.y + pic.h > page->height) {
            atlas.messages.push_back("draw: atlas picture " + name + " lies outside its page; left out");
            continue;
        }
        atlas.pictures.push_back(pic);
    }
}

}  // namespace

bool SdlAtlas::DecodePage(const std::filesystem::path& folder, Page& page) {
    static_assert(std::endian::native == std::endian::little, "pages are read as BGRA bytes");
    page.pixels.clear();
    if (page.file.empty()) return false;
    FILE* in = std::fopen((folder / page.file).c_str(), "rb");
    if (!in) return false;
    const bool ok = ReadPngArgb(in, page.width, page.height, &page.pixels);
    std::fclose(in);
    if (!ok) page.pixels = {};
    return ok;
}

void SdlAtlas::DecodePages(const std::filesystem::path& folder, const std::vector<Page*>& pages) {
    if (pages.size() == 1) {
        DecodePage(folder, *pages.front());
        return;
    }
    // Side by side: a full page is some tens of milliseconds of PNG.
    std::vector<std::future<bool>> decodes;
    for (Page* page : pages)
        decodes.push_back(std::async(std::launch::async, [&folder, page] { return DecodePage(folder, *page); }));
    for (auto& d : decodes) d.wait();
}

SdlAtlas SdlAtlas::Read(const std::filesystem::path& atlasJson) {
    SdlAtlas atlas;
    atlas.folder = atlasJson.parent_path();
    std::ifstream in(atlasJson);
    if (!in) {
        atlas.messages.push_back("draw: cannot read the atlas index " + atlasJson.string());
        return atlas;
    }
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array()) {
        atlas.messages.push_back("draw: the atlas index " + atlasJson.string() + " is not valid");
        return atlas;
    }
    atlas.ok = true;
    ReadPages(doc["pages"], atlas);
    ReadGroups(doc, atlas);
    ReadPictures(doc, atlas);
    std::vector<Page*> resident;
    for (const Group& g : atlas.groups)
        if (g.resident)
            for (int p : g.pages)
                if (!atlas.pages[std::size_t(p)].file.empty()) resident.push_back(&atlas.pages[std::size_t(p)]);
    DecodePages(atlas.folder, resident);
    for (const Page* page : resident)
        if (page->pixels.empty()) {
            atlas.messages.push_back("draw: cannot load atlas page " + page->file);
            atlas.ok = false;
        }
    return atlas;
}

}  // namespace kp
