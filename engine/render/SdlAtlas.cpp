#include "engine/render/SdlAtlas.h"

#include <png.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <system_error>

#include "engine/core/FolderPath.h"

namespace kp {
namespace {

constexpr int kMaxPageSide = 8192;
constexpr char kCacheMagic[8] = {'K', 'P', 'A', 'T', 'L', 'A', 'S', '1'};

struct CacheHeader {
    char magic[8];
    std::uint32_t width, height;
    std::uint64_t sourceSize;
    std::int64_t sourceTime;
};

// Reads a PNG as ARGB8888 pixels straight into `out` (the caller's, so that libpng's longjmp
// skips no destructor). Any colour type is expanded to 8-bit with alpha.
bool ReadPngArgb(FILE* in, int& width, int& height, std::vector<std::uint32_t>* out) {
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
    if (w == 0 || h == 0 || w > kMaxPageSide || h > kMaxPageSide) {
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
    width = int(w);
    height = int(h);
    return true;
}

bool DecodePage(const std::filesystem::path& file, SdlAtlas::Page& page) {
    static_assert(std::endian::native == std::endian::little, "pages are read as BGRA bytes");
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    const bool ok = ReadPngArgb(in, page.width, page.height, &page.pixels);
    std::fclose(in);
    if (!ok) page.pixels.clear();
    return ok;
}

struct SourceStamp {
    std::uint64_t size = 0;
    std::int64_t time = 0;
};

std::optional<SourceStamp> Stamp(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return SourceStamp{size, std::int64_t(time.time_since_epoch().count())};
}

std::filesystem::path CacheFile(const std::filesystem::path& cacheDir, const std::filesystem::path& source) {
    std::error_code ec;
    const auto absolute = std::filesystem::weakly_canonical(source, ec);
    const std::size_t key = std::hash<std::string>{}((ec ? source : absolute).string());
    char name[48];
    std::snprintf(name, sizeof name, "atlas-%016zx.argb", key);
    return cacheDir / name;
}

bool ReadCache(const std::filesystem::path& file, const SourceStamp& stamp, SdlAtlas::Page& page) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    CacheHeader h{};
    bool ok = std::fread(&h, sizeof h, 1, in) == 1 && std::memcmp(h.magic, kCacheMagic, sizeof kCacheMagic) == 0 &&
              h.width > 0 && h.height > 0 && h.width <= kMaxPageSide && h.height <= kMaxPageSide &&
              h.sourceSize == stamp.size && h.sourceTime == stamp.time;
    if (ok) {
        const std::size_t count = std::size_t(h.width) * h.height;
        page.pixels.resize(count);
        ok = std::fread(page.pixels.data(), sizeof(std::uint32_t), count, in) == count && std::fgetc(in) == EOF;
        page.width = int(h.width);
        page.height = int(h.height);
    }
    std::fclose(in);
    if (!ok) page.pixels.clear();
    return ok;
}

// Written under a temporary name and renamed, so a reader never sees half a file.
void WriteCache(const std::filesystem::path& file, const SourceStamp& stamp, const SdlAtlas::Page& page) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto temp = file.string() + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return;
    CacheHeader h{};
    std::memcpy(h.magic, kCacheMagic, sizeof kCacheMagic);
    h.width = std::uint32_t(page.width);
    h.height = std::uint32_t(page.height);
    h.sourceSize = stamp.size;
    h.sourceTime = stamp.time;
    bool ok = std::fwrite(&h, sizeof h, 1, out) == 1 &&
              std::fwrite(page.pixels.data(), sizeof(std::uint32_t), page.pixels.size(), out) == page.pixels.size();
    ok = std::fclose(out) == 0 && ok;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) std::filesystem::remove(temp, ec);
}

// An index field as a small whole number; -1 when it is missing, not a number or out of range.
int Field(const nlohmann::json& entry, const char* name) {
    if (!entry.is_object()) return -1;
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return -1;
    const auto v = it->get<std::int64_t>();
    return v >= 0 && v <= kMaxPageSide ? int(v) : -1;
}

}  // namespace

SdlAtlas SdlAtlas::Read(const std::filesystem::path& atlasJson, const std::filesystem::path& cacheDir) {
    SdlAtlas atlas;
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
    constexpr std::size_t kMaxPages = 64;  // a page is at most 8192 pixels a side
    const auto& entries = doc["pages"];
    if (entries.size() > kMaxPages) {
        atlas.messages.push_back("draw: the atlas index lists " + std::to_string(entries.size()) + " pages; reading the first " +
                                 std::to_string(kMaxPages));
        atlas.ok = false;
    }
    const std::size_t count = std::min(entries.size(), kMaxPages);
    atlas.pages.resize(count);  // sized once: the loads below hold references into it
    std::vector<std::future<void>> loads;  // pages decode side by side: a page is about 0.1 s of PNG
    std::vector<bool> named(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& entry = entries[i];
        Page& page = atlas.pages[i];
        page.file = entry.is_object() && entry.contains("file") && entry["file"].is_string()
                        ? entry["file"].get<std::string>()
                        : "";
        // A page names a file inside the index's folder, as the sprite library accepts it.
        const std::filesystem::path name(page.file);
        if (!IsInsideFolder(name) || name.filename().empty() || name.filename() == ".") {
            atlas.messages.push_back("draw: atlas page with a bad file name '" + page.file + "'");
            continue;
        }
        named[i] = true;
        loads.push_back(std::async(std::launch::async, [&page, source = atlasJson.parent_path() / name, cacheDir] {
            const auto stamp = cacheDir.empty() ? std::nullopt : Stamp(source);
            const auto cached = stamp ? CacheFile(cacheDir, source) : std::filesystem::path();
            if (!(stamp && ReadCache(cached, *stamp, page)) && DecodePage(source, page) && stamp)
                WriteCache(cached, *stamp, page);
        }));
    }
    for (auto& load : loads) load.wait();
    for (std::size_t i = 0; i < count; ++i) {
        if (named[i] && atlas.pages[i].pixels.empty())
            atlas.messages.push_back("draw: cannot load atlas page " + atlas.pages[i].file);
        atlas.ok = atlas.ok && !atlas.pages[i].pixels.empty();
    }
    const auto pictures = doc.contains("pictures") && doc["pictures"].is_object() ? doc["pictures"] : nlohmann::json::object();
    for (const auto& [name, p] : pictures.items()) {
        const Picture pic{name, Field(p, "page"), Field(p, "x"), Field(p, "y"), Field(p, "w"), Field(p, "h")};
        const Page* page = pic.page >= 0 && std::size_t(pic.page) < atlas.pages.size() ? &atlas.pages[std::size_t(pic.page)] : nullptr;
        if (page && page->pixels.empty()) continue;  // its page's failure is logged already
        if (!page || pic.x < 0 || pic.y < 0 || pic.w <= 0 || pic.h <= 0 || pic.x + pic.w > page->width ||
            pic.y + pic.h > page->height) {
            atlas.messages.push_back("draw: atlas picture " + name + " lies outside its page; left out");
            continue;
        }
        atlas.pictures.push_back(pic);
    }
    return atlas;
}

}  // namespace kp
