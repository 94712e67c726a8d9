/*
 * Draws unscaled sprites into a 32-bit pixel buffer, with optional tint and clipping. Pages and
 * pictures are registered first and addressed by their index in two vectors that only grow, so an
 * index stays valid even after its page is released. A picture's first draw on a loaded page runs
 * Cut, which copies the pixels worth drawing out of the page into per-row runs; later draws read
 * only that copy. Draw then clips each run and hands it to the cheapest routine that fits: a plain
 * copy, BlendRun, TintOpaque or a per-pixel loop. Releasing a page discards its pictures' runs, so
 * they are cut afresh once pixels return.
 */
#include "engine/render/SdlSpriteBlitter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kp {
namespace {

constexpr std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }
constexpr int kPrefetchRows = 2;

// Source over destination for one ARGB pixel; `a` is the source's alpha, 0..255.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    // The weights always sum to 256, so the shift by 8 replaces a division. With a = 128 they are
    // 129 and 127, and a 255 channel over 0 gives 255 * 129 >> 8 = 128.
    const std::uint32_t a256 = a + (a >> 7), ia256 = 256 - a256;  // 255 -> 256: opaque stays exact
    // Red and blue share one multiplication: blue times 256 still ends below bit 16, where red
    // begins, and red's product just fits in 32 bits.
    const std::uint32_t rb = (((s & 0xFF00FFu) * a256 + (d & 0xFF00FFu) * ia256) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((s & 0x00FF00u) * a256 + (d & 0x00FF00u) * ia256) >> 8) & 0x00FF00u;
    // The target's alpha is rounded, not truncated, so an opaque target stays opaque: a = 128 over
    // 255 gives 128 + (255 * 127 + 127) / 255 = 255.
    const std::uint32_t outA = a + (Alpha(d) * (255 - a) + 127) / 255;
    return (outA << 24) | rb | g;
}

// A tint as four lookup tables: channel value -> tinted value.
struct TintTables {
    std::uint8_t r[256], g[256], b[256], a[256];
    // Each entry is v * tint / 255 rounded down: 200 under a tint of 128 becomes 100. A tint of
    // 255 leaves a channel unchanged and 0 clears it.
    explicit TintTables(const SdlSpriteBlitter::Tint& t) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            r[v] = std::uint8_t(v * t.r / 255);
            g[v] = std::uint8_t(v * t.g / 255);
            b[v] = std::uint8_t(v * t.b / 255);
            a[v] = std::uint8_t(v * t.a / 255);
        }
    }
};

// Opaque pixels times an opaque tint: nothing to blend, four pixels at a time where SSE2 is.
void TintOpaque(const std::uint32_t* src, std::uint32_t* dst, int count, const SdlSpriteBlitter::Tint& tint,
                const TintTables& tables) {
    // Shared by both loops: the vector loop stops when fewer than four pixels remain and the
    // scalar loop finishes from there.
    int i = 0;
#ifdef __SSE2__
    auto scale = [](std::uint8_t v) { return std::int16_t(v + (v >> 7)); };  // 255 -> 256: white keeps its colour
    // Lanes run blue, green, red, alpha, the byte order of an ARGB word in little-endian memory.
    // The alpha factor of 256 keeps the source's 255 as it is.
    const __m128i factors = _mm_setr_epi16(scale(tint.b), scale(tint.g), scale(tint.r), 256, scale(tint.b),
                                           scale(tint.g), scale(tint.r), 256);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Bytes are widened to 16 bits for the product; the largest, 255 * 256 = 65280, still fits
        // an unsigned lane, hence the logical shift.
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factors), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factors), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = src[i];
        dst[i] = 0xFF000000u | (std::uint32_t(tables.r[(p >> 16) & 0xFF]) << 16) |
                 (std::uint32_t(tables.g[(p >> 8) & 0xFF]) << 8) | tables.b[p & 0xFF];
    }
}

// Source over destination for a run of pixels, four at a time where SSE2 is.
void BlendRun(const std::uint32_t* src, std::uint32_t* dst, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    const __m128i alphaLane = _mm_set1_epi32(int(0xFF000000u));
    // Per pixel: colour' = (colour * a + dst * (256 - a)) >> 8 with a in 0..256; the alpha
    // lane blends 255 over the target's alpha, which is a + dstA * (1 - a) as SDL keeps it.
    auto blend = [&](__m128i s8, __m128i d8, __m128i a16) {
        const __m128i s16 = s8, d16 = d8;
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16))),
                              8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Each pixel's alpha in all four of its 16-bit lanes, 255 read as 256.
        __m128i a = _mm_srli_epi32(p, 24);
        a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
        // Copies the weight into the upper half of its 32-bit lane; the shuffles below then double
        // each lane, giving one pixel's weight to four 16-bit lanes.
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 0, 0)),
                      aHi = _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 2, 2));
        // Alpha is forced to 255 only after the weight has been taken from it, so the alpha lane
        // can go through the same formula as the colours.
        const __m128i s = _mm_or_si128(p, alphaLane);
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t a = Alpha(src[i]);
        // Clear pixels do occur here, because Cut folds small gaps into blended runs; they leave
        // the target as it was.
        if (a == 255)
            dst[i] = src[i];
        else if (a != 0)
            dst[i] = Over(src[i], dst[i], a);
    }
}

}  // namespace

int SdlSpriteBlitter::AddPage(std::vector<std::uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return -1;
    pages_.push_back(Page{std::move(pixels), width, height});
    return int(pages_.size()) - 1;
}

int SdlSpriteBlitter::AddPage(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    // The size is fixed now, so AddPicture can check rectangles against it before any pixels
    // arrive. Empty pixels are what marks the page as not loaded.
    pages_.push_back(Page{{}, width, height});
    return int(pages_.size()) - 1;
}

bool SdlSpriteBlitter::SetPagePixels(int page, std::vector<std::uint32_t> pixels) {
    if (page < 0 || std::size_t(page) >= pages_.size()) return false;
    Page& p = pages_[std::size_t(page)];
    if (pixels.size() < std::size_t(p.width) * std::size_t(p.height)) return false;
    // Pictures that are already cut keep drawing from their packed copy; new pixels reach them
    // only if ReleasePage came first.
    p.pixels = std::move(pixels);
    return true;
}

void SdlSpriteBlitter::ReleasePage(int page) {
    if (page < 0 || std::size_t(page) >= pages_.size()) return;
    pages_[std::size_t(page)].pixels = {};
    for (Picture& pic : pictures_)
        if (pic.page == page && pic.cut) {
            // All three lists must be emptied along with the flag, since Cut appends to them and
            // would otherwise leave old runs in front of the new ones.
            pic.cut = false;
            pic.runs = {};
            pic.packed = {};
            pic.rowStart = {};
        }
}

int SdlSpriteBlitter::AddPicture(int page, int x, int y, int width, int height) {
    if (page < 0 || std::size_t(page) >= pages_.size()) return -1;
    const Page& p = pages_[std::size_t(page)];
    // Runs store columns in 16 bits.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > 65535 || x + width > p.width || y + height > p.height)
        return -1;
    Picture pic;
    pic.page = page;
    pic.x = x;
    pic.y = y;
    pic.width = width;
    pic.height = height;
    pictures_.push_back(std::move(pic));
    return int(pictures_.size()) - 1;
}

// Needs the page's pixels loaded and the picture's lists empty. For example, a row of 6 clear, 3
// translucent, 10 opaque, 4 clear and 20 opaque pixels becomes a blended run at x 6 of length 17
// (offset 0 if first) and a copied run at x 23 of length 20 (offset 17).
void SdlSpriteBlitter::Cut(Picture& pic) const {
    // Short opaque pieces and small clear gaps join the blended runs around them: a run costs
    // more to start than a few pixels cost to blend.
    constexpr int kMinCopy = 16, kMaxGap = 4;
    struct Segment {
        int kind;  // 0 clear, 1 blend, 2 copy
        int start, length;
    };
    const Page& page = pages_[std::size_t(pic.page)];
    std::vector<Segment> segments;
    pic.rowStart.reserve(std::size_t(pic.height) + 1);
    for (int ry = 0; ry < pic.height; ++ry) {
        pic.rowStart.push_back(std::uint32_t(pic.runs.size()));
        const std::uint32_t* row = &page.pixels[std::size_t(pic.y + ry) * std::size_t(page.width) + std::size_t(pic.x)];
        segments.clear();
        for (int rx = 0; rx < pic.width;) {
            const std::uint32_t a = Alpha(row[rx]);
            const int kind = a == 0 ? 0 : a == 255 ? 2 : 1;
            const int start = rx;
            while (rx < pic.width && (Alpha(row[rx]) == 0 ? 0 : Alpha(row[rx]) == 255 ? 2 : 1) == kind) ++rx;
            segments.push_back(Segment{kind, start, rx - start});
        }
        for (std::size_t i = 0; i < segments.size(); ++i) {
            Segment& g = segments[i];
            if (g.kind == 2 && g.length < kMinCopy) g.kind = 1;
            // Only gaps inside the row are absorbed; clear pixels at either end have no run to
            // bridge and stay skipped.
            if (g.kind == 0 && g.length <= kMaxGap && i > 0 && i + 1 < segments.size()) g.kind = 1;
        }
        for (std::size_t i = 0; i < segments.size();) {
            const int kind = segments[i].kind, start = segments[i].start;
            int end = start + segments[i].length;
            for (++i; i < segments.size() && segments[i].kind == kind && kind != 0; ++i) end += segments[i].length;
            if (kind == 0) continue;
            pic.runs.push_back(
                Run{std::uint32_t(pic.packed.size()), std::uint16_t(start), std::uint16_t(end - start), kind == 2});
            pic.packed.insert(pic.packed.end(), row + start, row + end);
        }
    }
    // The closing entry lets row ry always span rowStart[ry] to rowStart[ry + 1], the last row
    // included; a fully clear row has two equal entries.
    pic.rowStart.push_back(std::uint32_t(pic.runs.size()));
    pic.cut = true;
}

void SdlSpriteBlitter::Draw(int picture, const Target& target, Clip clip, int x, int y, int visibleWidth, Tint tint) {
    if (picture < 0 || std::size_t(picture) >= pictures_.size() || !target.pixels || tint.a == 0) return;
    Picture& pic = pictures_[std::size_t(picture)];
    // A cut picture no longer needs its page, so the page is checked only when a cut is still due.
    if (!pic.cut && !PageLoaded(pic.page)) return;
    if (!pic.cut) Cut(pic);
    // Narrows the clip to the target and the picture's visible part, so the loops below need no
    // further bounds checks. At x = -10 with 40 visible columns, it covers target columns 0 to 30
    // at most.
    clip.x0 = std::max({clip.x0, 0, x});
    clip.y0 = std::max({clip.y0, 0, y});
    clip.x1 = std::min({clip.x1, target.width, x + std::clamp(visibleWidth, 0, pic.width)});
    clip.y1 = std::min({clip.y1, target.height, y + pic.height});
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    const bool plain = tint.plain();
    std::optional<TintTables> tables;
    if (!plain) tables.emplace(tint);
    for (int ty = clip.y0; ty < clip.y1; ++ty) {
        const int ry = ty - y;
        std::uint32_t* dst = target.pixels + std::size_t(ty) * std::size_t(target.pitch);
        // Rows of the target lie a page apart, beyond the hardware prefetcher's reach: ask for
        // the row after next while this one is drawn.
        if (ty + kPrefetchRows < clip.y1) {
            const std::uint32_t* ahead = dst + kPrefetchRows * std::size_t(target.pitch);
            // Steps of 16 pixels are 64 bytes, and the second argument announces a write.
            for (int px = clip.x0; px < clip.x1; px += 16) __builtin_prefetch(ahead + px, 1);
        }
        for (std::uint32_t i = pic.rowStart[std::size_t(ry)]; i < pic.rowStart[std::size_t(ry) + 1]; ++i) {
            const Run& run = pic.runs[i];
            const int t0 = std::max(x + run.x, clip.x0), t1 = std::min(x + run.x + run.length, clip.x1);
            if (t0 >= t1) continue;
            // Skips the pixels clipped off the run's left. With x = -10, a run at 4 of length 20
            // covers -6 to 14; clipped at 0, it starts 6 pixels in and draws 14.
            const std::uint32_t* s = pic.packed.data() + run.offset + (t0 - x - run.x);
            if (plain && run.opaque) {
                std::memcpy(dst + t0, s, std::size_t(t1 - t0) * sizeof(std::uint32_t));
            } else if (plain) {
                BlendRun(s, dst + t0, t1 - t0);
            } else if (run.opaque && tint.a == 255) {
                // An opaque run under a tint with full alpha replaces the target outright, so the
                // target is never read.
                TintOpaque(s, dst + t0, t1 - t0, tint, *tables);
            } else {
                const TintTables& t = *tables;
                for (int tx = t0; tx < t1; ++tx, ++s) {
                    // Tinted alpha decides each pixel's case, so an opaque run under a fading tint
                    // is blended here too. Over gets this alpha separately because `colour`
                    // carries none.
                    const std::uint32_t p = *s, a = t.a[p >> 24];
                    const std::uint32_t colour = (std::uint32_t(t.r[(p >> 16) & 0xFF]) << 16) |
                                                 (std::uint32_t(t.g[(p >> 8) & 0xFF]) << 8) | t.b[p & 0xFF];
                    if (a == 255)
                        dst[tx] = 0xFF000000u | colour;
                    else if (a != 0)
                        dst[tx] = Over(colour, dst[tx], a);
                }
            }
        }
    }
}

}  // namespace kp
