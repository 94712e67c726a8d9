/*
 * Keeps drawings as numbered PNG files, and in memory those not written yet, their thumbnails and
 * the last one saved. SaveLater puts a copy on the unsaved list and starts a worker that encodes
 * it; Pump later writes the result and drops the copy only once the file is written. The worker
 * handles pixels alone, while the lists, the caches and the files are used by the calling thread.
 * Load and Thumbnail look in memory before they read a file.
 */
#include "kit/paint/DrawingStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <future>
#include <span>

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
    // Requiring more than prefix and suffix leaves at least one character for the number and keeps
    // the subtraction below from wrapping.
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return -1;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Six digits is the length of kMaxNumber and always fits an int.
    if (digits.size() > 6) return -1;
    int n = -1;
    // The whole text must be used up: "0042" gives 42, while "12a" stops early and "-5" fails the
    // sign test, so both give -1.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc{} && end == digits.data() + digits.size() && n >= 0 ? n : -1;
}

}  // namespace

RunStatic<std::vector<DrawingStore::Unsaved>> DrawingStore::unsaved;
RunStatic<std::map<std::string, std::shared_ptr<PixelImage>>> DrawingStore::thumbnails_;
RunStatic<DrawingStore::Unsaved> DrawingStore::lastSaved_;

std::vector<std::string> DrawingStore::Saved() {
    std::vector<std::pair<int, std::string>> numbered;
    for (std::string& name : UserFiles::List(kFolder))
        if (const int n = NumberOf(name); n >= 0) numbered.emplace_back(n, std::move(name));
    // Compared as numbers, newest first; as text, 10000 would sort below 9999.
    std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [n, name] : numbered) names.push_back(std::move(name));
    return names;
}

std::string DrawingStore::NextName() {
    int newest = 0;
    for (const std::string& name : Saved()) newest = std::max(newest, NumberOf(name));
    // Drawings still in memory count too, or a new one could take the name of one waiting to be
    // written. With 0041 on disk and 0042 unsaved the next is 0043; with none at all it is 0001.
    for (const Unsaved& u : unsaved.get()) newest = std::max(newest, NumberOf(u.name));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d", std::min(newest + 1, kMaxNumber));
    return std::string(kPrefix) + buffer + std::string(kSuffix);
}

// The pointer leads into the list itself, so it holds only until the list next changes.
const DrawingStore::Unsaved* DrawingStore::FindUnsaved(const std::string& name) {
    for (const Unsaved& u : unsaved.get())
        if (u.name == name) return &u;
    return nullptr;
}

void DrawingStore::KeepUnsaved(const std::string& name, const PixelImage& pixels) {
    // Leaves one entry per name and moves a drawing kept again to the back, the newest place.
    ForgetUnsaved(name);
    // A deep copy, so the caller can go on painting in its own image.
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
    // Entries with a running job are left to Pump, and a failed save keeps its entry. Save must
    // not touch the unsaved list, which is being walked here.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Unsaved& u) { return !Saving(u.name) && Save(*u.pixels, u.name); }),
               list.end());
}

namespace {

std::optional<std::string> MakePng(const PixelImage& picture) {
    Picture rgba;
    rgba.width = picture.width();
    rgba.height = picture.height();
    rgba.rgba.resize(std::size_t(rgba.width) * std::size_t(rgba.height) * 4);
    std::uint8_t* out = rgba.rgba.data();
    // A pixel is one 32-bit word with alpha in the top byte, so it is taken apart into the R, G,
    // B, A byte order the encoder is given.
    for (int y = 0; y < picture.height(); ++y)
        for (const std::uint32_t p : std::span(picture.row(y), std::size_t(picture.width()))) {
            *out++ = RedOf(p), *out++ = GreenOf(p), *out++ = BlueOf(p), *out++ = AlphaOf(p);
        }
    return EncodePng(rgba);
}

std::shared_ptr<PixelImage> CopyOf(const PixelImage& picture) {
    auto copy = std::make_shared<PixelImage>(picture.width(), picture.height());
    copy->CopyFrom(picture);
    copy->opaque = picture.opaque;
    return copy;
}

}  // namespace

struct DrawingStore::Job {
    struct Made {
        std::optional<std::string> png;
        std::shared_ptr<PixelImage> thumbnail;
    };
    std::string name;
    std::shared_ptr<PixelImage> pixels;
    // Comes from std::async, so destroying a job whose worker still runs waits for that worker.
    std::future<Made> made;
    int pumps = 0;
};
RunStatic<std::vector<std::shared_ptr<DrawingStore::Job>>> DrawingStore::jobs_;

bool DrawingStore::Write(const std::string& png, const std::string& name, const std::shared_ptr<PixelImage>& pixels) {
    if (!UserFiles::Write(name, png)) {
        Debug::Log("paint: the drawing " + name + " could not be saved; it stays in memory");
        return false;
    }
    // The cached thumbnail may show the drawing as it was before this write.
    thumbnails_.get().erase(name);
    // The child often reopens what was just saved: it comes back from memory, not the file.
    lastSaved_ = {name, pixels};
    return true;
}

// Encodes and writes on the calling thread and leaves the unsaved list alone; removing an entry is
// up to the caller.
bool DrawingStore::Save(const PixelImage& picture, const std::string& name) {
    const std::optional<std::string> png = MakePng(picture);
    if (!png) {
        Debug::Log("paint: cannot make a PNG of the drawing " + name);
        return false;
    }
    return Write(*png, name, CopyOf(picture));
}

void DrawingStore::SaveLater(const PixelImage& picture, const std::string& name, int thumbWidth, int thumbHeight) {
    KeepUnsaved(name, picture);
    auto job = std::make_shared<Job>();
    job->name = name;
    // The unsaved entry, the job and the worker now share these pixels, so nobody may change them;
    // a newer state comes in as a new copy through KeepUnsaved. Pump compares this pointer to see
    // whether the entry is still the one it wrote.
    job->pixels = FindUnsaved(name)->pixels;
    // The worker reads its own copy of the pixels and nothing else.
    job->made = std::async(std::launch::async, [pixels = job->pixels, thumbWidth, thumbHeight] {
        // The thumbnail does not depend on the PNG having worked; a width or height of 0 asks for
        // none.
        Job::Made made{MakePng(*pixels), nullptr};
        if (thumbWidth > 0 && thumbHeight > 0) made.thumbnail = Shrink(*pixels, thumbWidth, thumbHeight);
        return made;
    });
    jobs_.get().push_back(std::move(job));
}

std::shared_ptr<PixelImage> DrawingStore::UnsavedThumbnail(const Unsaved& drawing, int width, int height) {
    auto& cache = thumbnails_.get();
    // A cached picture of another size is passed over, and the one made instead is not stored.
    if (auto it = cache.find(drawing.name);
        it != cache.end() && it->second->width() == width && it->second->height() == height)
        return it->second;
    return Shrink(*drawing.pixels, width, height);
}

DrawingStore::Written DrawingStore::Pump(bool wait) {
    Written written;
    auto& jobs = jobs_.get();
    // Jobs are in starting order, so of two for the same name the newer is written last and stays
    // in the file.
    for (auto it = jobs.begin(); it != jobs.end();) {
        Job& job = **it;
        // Written a set number of pumps (frames) after it was started, however fast the worker
        // was, so that a run plays the same every time; by then the PNG is long made.
        if (!wait && ++job.pumps < kPumpsBeforeWriting) {
            ++it;
            continue;
        }
        // Blocks if the worker is not done yet. A future gives its result only once, which is
        // enough because the job is erased in this same pass.
        const Job::Made made = job.made.get();
        const std::optional<std::string>& png = made.png;
        if (!png) Debug::Log("paint: cannot make a PNG of the drawing " + job.name);
        const bool saved = png && Write(*png, job.name, job.pixels);
        // Must follow Write, which erases the thumbnail of this name. It is stored after a failed
        // write too, so the gallery can show the unsaved drawing without shrinking it again.
        if (made.thumbnail) thumbnails_.get()[job.name] = made.thumbnail;
        if (saved) {
            // A newer unsaved copy (the child drew on) stays to be saved again.
            if (const Unsaved* u = FindUnsaved(job.name); u && u->pixels == job.pixels) ForgetUnsaved(job.name);
            ++written.saved;
        } else {
            ++written.failed;
        }
        it = jobs.erase(it);
    }
    return written;
}

// Drops only what can be made or read again; the unsaved drawings and running jobs stay.
void DrawingStore::ForgetCopies() {
    thumbnails_.get().clear();
    lastSaved_ = Unsaved{};
}

// Stays true after the worker has finished, until Pump has dealt with the job.
bool DrawingStore::Saving(const std::string& name) {
    for (const auto& job : jobs_.get())
        if (job->name == name) return true;
    return false;
}

std::shared_ptr<PixelImage> DrawingStore::Load(const std::string& name, int width, int height) {
    if (const Unsaved& last = lastSaved_.get();
        last.name == name && last.pixels && last.pixels->width() == width && last.pixels->height() == height) {
        // The caller gets its own image, since the remembered pixels may be shared and must stay
        // as they were saved.
        auto image = std::make_shared<PixelImage>(width, height);
        image->CopyFrom(*last.pixels);
        image->MarkAllChanged();
        return image;
    }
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
    // The copy loop below counts by the requested size, so a smaller picture would be read past
    // its end.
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

// Averages a block of source pixels for each target pixel, channel by channel. From 900 x 600 to
// 180 x 120 a block is 5 x 5, so 25 pixels make one.
std::shared_ptr<PixelImage> DrawingStore::Shrink(const PixelImage& picture, int width, int height) {
    auto out = std::make_shared<PixelImage>(width, height, 0u);
    const int sw = picture.width(), sh = picture.height();
    // An empty size returns the zero-filled image before the divisions by ow and oh.
    if (sw == 0 || sh == 0 || out->width() == 0 || out->height() == 0) return out;
    const int ow = out->width(), oh = out->height();
    std::vector<int> xs(std::size_t(ow) + 1);
    // Block edges, one more than there are columns: 5 columns shrunk to 2 give 0, 2, 5, so blocks
    // of 2 and 3 with no column skipped or counted twice.
    for (int x = 0; x <= ow; ++x) xs[std::size_t(x)] = x * sw / ow;
    // One R, G, B, A sum per target column lets the source be read a whole row at a time.
    std::vector<std::uint64_t> sums(std::size_t(ow) * 4);
    for (int y = 0; y < oh; ++y) {
        // At least one row, even when enlarging: from 2 rows to 4, y = 0 would give the empty
        // range 0 to 0, and the average would divide by zero.
        const int y0 = y * sh / oh, y1 = std::max(y0 + 1, (y + 1) * sh / oh);
        std::fill(sums.begin(), sums.end(), 0);
        for (int yy = y0; yy < y1; ++yy) {
            const std::uint32_t* row = picture.row(yy);
            std::uint64_t* sum = sums.data();
            for (int x = 0; x < ow; ++x, sum += 4) {
                const int x1 = std::max(xs[std::size_t(x)] + 1, xs[std::size_t(x) + 1]);
                for (const std::uint32_t* p = row + xs[std::size_t(x)]; p < row + x1; ++p)
                    sum[0] += (*p >> 16) & 0xFF, sum[1] += (*p >> 8) & 0xFF, sum[2] += *p & 0xFF, sum[3] += *p >> 24;
            }
        }
        std::uint32_t* target = out->row(y);
        const std::uint64_t* sum = sums.data();
        for (int x = 0; x < ow; ++x, sum += 4) {
            // Must be the same width as in the summing loop, or n would not match the pixels
            // added.
            const int x1 = std::max(xs[std::size_t(x)] + 1, xs[std::size_t(x) + 1]);
            const std::uint64_t n = std::uint64_t(y1 - y0) * std::uint64_t(x1 - xs[std::size_t(x)]);
            target[x] = Argb(std::uint8_t(sum[0] / n), std::uint8_t(sum[1] / n), std::uint8_t(sum[2] / n),
                             std::uint8_t(sum[3] / n));
        }
    }
    out->opaque = picture.opaque;
    return out;
}

std::shared_ptr<PixelImage> DrawingStore::Thumbnail(const std::string& name, int drawingWidth, int drawingHeight,
                                                    int width, int height) {
    auto& cache = thumbnails_.get();
    // The key is the name alone, so callers should keep to one thumbnail size: a hit comes back at
    // the size it was made.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<PixelImage> drawing = Load(name, drawingWidth, drawingHeight);
    // A failure is not cached, so the next call tries the file again.
    if (!drawing) return nullptr;
    // Set before shrinking, because Shrink passes the flag on to the thumbnail.
    drawing->opaque = true;
    std::shared_ptr<PixelImage> thumb = Shrink(*drawing, width, height);
    cache[name] = thumb;
    return thumb;
}

}  // namespace kp::paint
