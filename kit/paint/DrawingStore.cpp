#include "kit/paint/DrawingStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/services/PngDecoder.h"
#include "engine/services/PngEncoder.h"
#include "engine/storage/UserFiles.h"

namespace kp::paint {
namespace {

constexpr std::string_view kPrefix = "drawings/drawing_";
constexpr std::string_view kSuffix = ".png";
constexpr int kMaxNumber = 999999;

// The number of "drawings/drawing_0042.png", or -1 for any other name.
int NumberOf(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return -1;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 6) return -1;
    int n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc{} && end == digits.data() + digits.size() && n >= 0 ? n : -1;
}

}  // namespace

RunStatic<std::vector<DrawingStore::Unsaved>> DrawingStore::unsaved;
RunStatic<std::map<std::string, std::shared_ptr<PixelImage>>> DrawingStore::thumbnails_;

std::vector<std::string> DrawingStore::Saved() {
    std::vector<std::pair<int, std::string>> numbered;
    for (std::string& name : UserFiles::List(kFolder))
        if (const int n = NumberOf(name); n >= 0) numbered.emplace_back(n, std::move(name));
    std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [n, name] : numbered) names.push_back(std::move(name));
    return names;
}

std::string DrawingStore::NextName() {
    int newest = 0;
    for (const std::string& name : Saved()) newest = std::max(newest, NumberOf(name));
    for (const Unsaved& u : unsaved.get()) newest = std::max(newest, NumberOf(u.name));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d", std::min(newest + 1, kMaxNumber));
    return std::string(kPrefix) + buffer + std::string(kSuffix);
}

const DrawingStore::Unsaved* DrawingStore::FindUnsaved(const std::string& name) {
    for (const Unsaved& u : unsaved.get())
        if (u.name == name) return &u;
    return nullptr;
}

void DrawingStore::KeepUnsaved(const std::string& name, const PixelImage& pixels) {
    ForgetUnsaved(name);
    auto copy = std::make_shared<PixelImage>(pixels.width(), pixels.height());
    copy->CopyFrom(pixels);
    copy->opaque = pixels.opaque;
    unsaved.get().push_back({name, std::move(copy)});
}

void DrawingStore::ForgetUnsaved(const std::string& name) {
    auto& list = unsaved.get();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Unsaved& u) { return u.name == name; }), list.end());
}

void DrawingStore::RetryUnsaved() {
    auto& list = unsaved.get();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Unsaved& u) { return Save(*u.pixels, u.name); }),
               list.end());
}

bool DrawingStore::Save(const PixelImage& picture, const std::string& name) {
    Picture rgba;
    rgba.width = picture.width();
    rgba.height = picture.height();
    rgba.rgba.reserve(std::size_t(rgba.width) * std::size_t(rgba.height) * 4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t p = picture.row(y)[x];
            rgba.rgba.insert(rgba.rgba.end(), {RedOf(p), GreenOf(p), BlueOf(p), AlphaOf(p)});
        }
    const std::optional<std::string> png = EncodePng(rgba);
    if (!png) {
        Debug::Log("paint: cannot make a PNG of the drawing " + name);
        return false;
    }
    if (!UserFiles::Write(name, *png)) {
        Debug::Log("paint: the drawing " + name + " could not be saved; it stays in memory");
        return false;
    }
    thumbnails_.get().erase(name);
    return true;
}

std::shared_ptr<PixelImage> DrawingStore::Load(const std::string& name, int width, int height) {
    const std::optional<std::string> bytes = UserFiles::Read(name);
    if (!bytes) {
        Debug::Log("paint: the drawing " + name + " is missing; skipped");
        return nullptr;
    }
    const std::optional<Picture> picture = DecodePng(*bytes);
    if (!picture) {
        Debug::Log("paint: the drawing " + name + " is damaged (not a PNG); skipped");
        return nullptr;
    }
    if (picture->width != width || picture->height != height) {
        Debug::Log("paint: the drawing " + name + " is " + std::to_string(picture->width) + "x" +
                   std::to_string(picture->height) + ", not a drawing of this canvas; skipped");
        return nullptr;
    }
    auto image = std::make_shared<PixelImage>(width, height);
    const std::uint8_t* p = picture->rgba.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4) image->row(y)[x] = Argb(p[0], p[1], p[2], p[3]);
    image->MarkAllChanged();
    return image;
}

std::shared_ptr<PixelImage> DrawingStore::Shrink(const PixelImage& picture, int width, int height) {
    auto out = std::make_shared<PixelImage>(width, height, 0u);
    const int sw = picture.width(), sh = picture.height();
    if (sw == 0 || sh == 0 || out->width() == 0 || out->height() == 0) return out;
    for (int y = 0; y < out->height(); ++y) {
        const int y0 = y * sh / out->height(), y1 = std::max(y0 + 1, (y + 1) * sh / out->height());
        for (int x = 0; x < out->width(); ++x) {
            const int x0 = x * sw / out->width(), x1 = std::max(x0 + 1, (x + 1) * sw / out->width());
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const std::uint32_t p = picture.row(yy)[xx];
                    sum[0] += RedOf(p), sum[1] += GreenOf(p), sum[2] += BlueOf(p), sum[3] += AlphaOf(p);
                }
            const std::uint64_t n = std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0);
            out->row(y)[x] = Argb(std::uint8_t(sum[0] / n), std::uint8_t(sum[1] / n), std::uint8_t(sum[2] / n),
                                  std::uint8_t(sum[3] / n));
        }
    }
    out->opaque = picture.opaque;
    return out;
}

std::shared_ptr<PixelImage> DrawingStore::Thumbnail(const std::string& name, int drawingWidth, int drawingHeight,
                                                    int width, int height) {
    auto& cache = thumbnails_.get();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<PixelImage> drawing = Load(name, drawingWidth, drawingHeight);
    if (!drawing) return nullptr;
    drawing->opaque = true;
    std::shared_ptr<PixelImage> thumb = Shrink(*drawing, width, height);
    cache[name] = thumb;
    return thumb;
}

}  // namespace kp::paint
