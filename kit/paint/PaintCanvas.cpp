/*
 * Paints on a 32-bit image in the CPU and records the rectangles it changes as undo steps. A
 * finger's stroke writes its pixels at once, segment by segment, while coverage and base arrays
 * remember how strongly it covers a pixel and what lay beneath. When the stroke ends, those arrays
 * rebuild the old rectangle, which is run-length packed and pushed as one step. Fill, stamp and
 * clear take their old pixels before writing. Undo and redo swap a step's stored pixels with those
 * on the canvas and move the step to the other list. Stamp, clear, undo and loading end running
 * strokes first, because a stroke's base pixels only make sense on the picture it was painted on.
 */
#include "kit/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace kp::paint {
namespace {

// A stroke of the rainbow brush changes colour every this many pixels (or half its width).
constexpr float kRainbowPiece = 6.f;
// A full turn of the wheel takes 360 / 0.6 = 600 pixels of travel, so a 6 pixel piece moves the
// hue by 3.6 degrees.
constexpr float kRainbowDegreesPerPixel = 0.6f;

// Cover runs from 0 (all `from`) to 255 (all `to`), and both ends come out exact. Adding 127
// rounds to nearest: 255 mixed towards 0 at cover 128 gives (255 * 127 + 127) / 255 = 127. Alpha
// is mixed like the colours.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, int cover) {
    auto channel = [&](int shift) {
        const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
        return std::uint32_t((a * (255 - cover) + b * cover + 127) / 255) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// Alpha counts as a channel too, and tolerance 0 means the same pixel value exactly.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// [lo, hi] narrowed to the x where coef * x + k lies in [mn, mx]; false when that is no x.
bool Narrow(float coef, float k, float mn, float mx, float& lo, float& hi) {
    // With almost no slope the value is the same for any x, so the whole row is in or out. This
    // also keeps the division below away from zero; lo and hi stay as they were.
    if (std::fabs(coef) < 1e-6f) return k >= mn && k <= mx;
    float a = (mn - k) / coef, b = (mx - k) / coef;
    // A negative coef turns the two bounds round.
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo <= hi;
}

// Appends n pixels to a run-length list (run, colour pairs), a whole run at a time.
void Pack(std::vector<std::uint32_t>& out, const std::uint32_t* p, std::size_t n, std::uint32_t& run,
          std::uint32_t& current) {
    const std::uint32_t* end = p + n;
    while (p < end) {
        // A run is written only when another colour follows. The run still open at the end stays
        // in run and current, so the next call can carry it on, and the caller must append it
        // after the last call. A A A B writes (3, A) and leaves run = 1, current = B.
        if (run > 0 && *p != current) {
            out.push_back(run);
            out.push_back(current);
            run = 0;
        }
        if (run == 0) current = *p;
        const std::uint32_t* q = p;
        while (q < end && *q == current) ++q;
        run += std::uint32_t(q - p);
        p = q;
    }
}

}  // namespace

std::shared_ptr<PixelImage> ScaledPicture(const PixelImage& picture, float scale) {
    // A scale that is zero, negative or not a number gives a copy at the original size.
    if (!std::isfinite(scale) || scale <= 0.f) scale = 1.f;
    const int sw = picture.width(), sh = picture.height();
    const int w = std::clamp(int(std::lround(float(sw) * scale)), 1, PixelImage::kMaxSide);
    const int h = std::clamp(int(std::lround(float(sh) * scale)), 1, PixelImage::kMaxSide);
    auto out = std::make_shared<PixelImage>(w, h, 0u);
    // An empty picture has no pixel to sample, and the clamps below would get an upper bound of
    // -1. The result is one transparent pixel.
    if (sw == 0 || sh == 0) return out;
    // The steps come from the final sizes, not from scale, so the whole picture is still covered
    // after rounding or clamping.
    const float kx = float(sw) / float(w), ky = float(sh) / float(h);
    for (int y = 0; y < h; ++y) {
        // Pixel centres are matched, not corners. At double size, row 0 maps to 0.5 * 0.5 - 0.5 =
        // -0.25, which lies between rows -1 and 0; texel clamps -1 to the edge row.
        const float v = (float(y) + 0.5f) * ky - 0.5f;
        const int y0 = int(std::floor(v));
        const float fy = v - float(y0);
        std::uint32_t* row = out->row(y);
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) * kx - 0.5f;
            const int x0 = int(std::floor(u));
            const float fx = u - float(x0);
            float acc[4] = {0, 0, 0, 0};
            auto texel = [&](int tx, int ty, float weight) {
                const std::uint32_t p = picture.row(std::clamp(ty, 0, sh - 1))[std::clamp(tx, 0, sw - 1)];
                // Colours are summed weighted by alpha and divided by the alpha sum at the end, so
                // a transparent neighbour adds nothing of its hidden colour.
                const float a = float(AlphaOf(p)) * weight;
                acc[0] += float(RedOf(p)) * a;
                acc[1] += float(GreenOf(p)) * a;
                acc[2] += float(BlueOf(p)) * a;
                acc[3] += a;
            };
            texel(x0, y0, (1 - fx) * (1 - fy));
            texel(x0 + 1, y0, fx * (1 - fy));
            texel(x0, y0 + 1, (1 - fx) * fy);
            texel(x0 + 1, y0 + 1, fx * fy);
            // Alpha under a half would round to 0, so the pixel stays transparent as created. This
            // also avoids dividing by zero.
            if (acc[3] < 0.5f) continue;
            auto byte = [](float f) { return std::uint8_t(std::clamp(f + 0.5f, 0.f, 255.f)); };
            row[x] = Argb(byte(acc[0] / acc[3]), byte(acc[1] / acc[3]), byte(acc[2] / acc[3]), byte(acc[3]));
        }
    }
    return out;
}

std::uint32_t HueColor(float degrees) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 on the next line.
    float h = std::fmod(degrees, 360.f);
    if (h < 0) h += 360.f;
    // c is the strongest channel and x the one rising or falling within the 60 degree sector. At
    // 90 degrees x = 0.95 * (1 - 0.5) = 0.475, giving red 121, green 242, blue 0.
    const float v = 0.95f, c = v, x = c * (1 - std::fabs(std::fmod(h / 60.f, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    auto byte = [](float f) { return std::uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    return Argb(byte(r), byte(g), byte(b));
}

std::uint32_t BlendOver(std::uint32_t under, std::uint32_t over) {
    const int ao = AlphaOf(over);
    if (ao == 255) return over;
    if (ao == 0) return under;
    const int au = AlphaOf(under);
    // Keeping alpha scaled by 255 delays rounding to the final division. On an opaque pixel the
    // sum is always 255 * 255, so the result stays opaque. The largest product below, 255 * 255 *
    // 255, fits an int.
    const int a = ao * 255 + au * (255 - ao);  // alpha x 255
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const int co = int((over >> shift) & 0xFF), cu = int((under >> shift) & 0xFF);
        return std::uint32_t((co * ao * 255 + cu * au * (255 - ao) + a / 2) / a) << shift;
    };
    return (std::uint32_t((a + 127) / 255) << 24) | channel(16) | channel(8) | channel(0);
}

PaintCanvas::PaintCanvas(int width, int height, std::uint32_t paper)
    : image_(std::make_shared<PixelImage>(width, height, paper)), paper_(paper) {
    image_->opaque = AlphaOf(paper) == 255;
}

void PaintCanvas::SetWalls(std::shared_ptr<const PixelImage> walls) {
    // Wall reads the line art at canvas coordinates without a bounds check, so art of another size
    // is dropped and the canvas has no walls.
    if (walls && (walls->width() != width() || walls->height() != height())) walls = nullptr;
    walls_ = std::move(walls);
}

void PaintCanvas::SetStrokeMask(std::shared_ptr<const std::vector<std::uint8_t>> mask) {
    // Segment indexes the mask as y * width + x, so a mask of the wrong length is dropped and all
    // pixels take paint.
    if (mask && mask->size() != std::size_t(width()) * std::size_t(height())) mask = nullptr;
    mask_ = std::move(mask);
}

// x and y must lie on the canvas. Outline pixels under half opacity are no wall, so a fill runs in
// beneath the soft rim of a line.
bool PaintCanvas::Wall(int x, int y) const { return walls_ && AlphaOf(walls_->row(y)[x]) >= 128; }

// ---- strokes

void PaintCanvas::Stroke::Free::operator()(void* p) const { std::free(p); }

std::unique_ptr<PaintCanvas::Stroke> PaintCanvas::NewStroke() {
    auto s = std::make_unique<Stroke>();
    const std::size_t n = std::size_t(width()) * std::size_t(height());
    s->coverage.reset(static_cast<std::uint8_t*>(std::calloc(n, sizeof(std::uint8_t))));
    s->base.reset(static_cast<std::uint32_t*>(std::calloc(n, sizeof(std::uint32_t))));
    // If only one of the arrays was allocated, it is freed as s goes out of scope.
    if (!s->coverage || !s->base) throw std::bad_alloc();
    return s;
}

bool PaintCanvas::BeginStroke(int finger, Vector2 at, const Brush& brush) {
    // A finger that is already painting is refused, because replacing its stroke would lose the
    // undo step for pixels already on the canvas.
    if (strokes_.count(finger) || strokes_.size() >= kMaxStrokes) return false;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(brush.radius) || brush.radius <= 0.f)
        return false;
    std::unique_ptr<Stroke> s = NewStroke();
    s->brush = brush;
    s->brush.radius = std::min(brush.radius, 200.f);
    s->last = at;
    s->travelled = 0.f;
    s->touched = {};
    // A segment of no length paints the dot. The stroke joins the map only after that.
    Segment(*s, at, at);
    strokes_[finger] = std::move(s);
    return true;
}

void PaintCanvas::ExtendStroke(int finger, Vector2 to) {
    auto it = strokes_.find(finger);
    if (it == strokes_.end() || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
    Stroke& s = *it->second;
    // Far-off samples are bad input, not a line across the world.
    const float limit = float(width() + height()) * 4.f;
    to.x = std::clamp(to.x, -limit, limit);
    to.y = std::clamp(to.y, -limit, limit);
    const Vector2 from = s.last;
    const float length = Vector2::Distance(from, to);
    if (length <= 0.f) return;
    // The rainbow turns along the stroke in short pieces; a plain brush paints one capsule.
    const float piece = std::max(kRainbowPiece, s.brush.radius * 0.5f);
    // With radius 12 a piece is 6 pixels, so a 20 pixel move is cut into ceil(3.33) = 4 pieces of
    // 5 pixels. With radius 40 a piece is 20 pixels.
    const int pieces = s.brush.rainbow ? std::max(1, int(std::ceil(length / piece))) : 1;
    Vector2 a = from;
    for (int i = 1; i <= pieces; ++i) {
        // Each end is worked out from the start of the move, so rounding does not build up over
        // many pieces.
        const Vector2 b = from + (to - from) * (float(i) / float(pieces));
        Segment(s, a, b);
        // Added after painting, so a piece takes the hue of its starting point. After 100 pixels
        // the hue is 60 degrees, yellow.
        s.travelled += Vector2::Distance(a, b);
        a = b;
    }
    s.last = to;
}

std::uint32_t PaintCanvas::StrokeColor(const Stroke& s) const {
    return s.brush.rainbow ? HueColor(s.travelled * kRainbowDegreesPerPixel) : s.brush.color;
}

void PaintCanvas::Segment(Stroke& s, Vector2 a, Vector2 b) {
    // The edge fades over one pixel centred on the radius. With radius 12, a pixel centre 11.5
    // from the line is fully covered, one at 12 gets cover 127, and one at 12.5 gets none.
    const float r = s.brush.radius, reach = r + 0.5f;
    const int w = width(), h = height();
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(h, int(std::ceil(std::max(a.y, b.y) + reach)) + 1);
    if (y0 >= y1) return;
    const Vector2 ab = b - a;
    const float len = ab.Magnitude();
    // A dot has no direction; a fixed unit vector avoids dividing by zero.
    const Vector2 u = len > 0.f ? ab / len : Vector2{1, 0};
    const Vector2 n{-u.y, u.x};
    const std::uint32_t color = StrokeColor(s);
    std::uint32_t* px = image_->data();
    const std::uint8_t* mask = mask_ ? mask_->data() : nullptr;
    // Starts inside out, so it stays empty unless a pixel is really painted.
    int tx0 = w, ty0 = h, tx1 = 0, ty1 = 0;
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        // The capsule is convex, so its row is one interval: the two end discs and the band between.
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (const Vector2& c : {a, b}) {
            const float dy = py - c.y;
            if (std::fabs(dy) > reach) continue;
            // Half the width of the disc at this row.
            const float half = std::sqrt(reach * reach - dy * dy);
            lo = std::min(lo, c.x - half);
            hi = std::max(hi, c.x + half);
        }
        if (len > 0.f) {
            float bl = std::numeric_limits<float>::lowest(), bh = std::numeric_limits<float>::max();
            // The band holds the points within reach of the line sideways (along n) and between
            // its ends lengthwise (along u). Both are linear in x for a fixed row, so each one
            // narrows the interval.
            if (Narrow(n.x, (py - a.y) * n.y - a.x * n.x, -reach, reach, bl, bh) &&
                Narrow(u.x, (py - a.y) * u.y - a.x * u.x, 0.f, len, bl, bh)) {
                lo = std::min(lo, bl);
                hi = std::max(hi, bh);
            }
        }
        if (lo > hi) continue;
        // lo and hi are positions of pixel centres, which sit at x + 0.5, hence the half pixel
        // shift. The range is rounded outwards, and the distance test below rejects the extra
        // pixels.
        const int x0 = std::max(0, int(std::floor(lo - 0.5f)));
        const int x1 = std::min(w, int(std::ceil(hi + 0.5f)) + 1);
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{float(x) + 0.5f, py};
            const float t = len > 0.f ? std::clamp(Vector2::Dot(p - a, u), 0.f, len) : 0.f;
            const float d = Vector2::Distance(p, a + u * t);
            const float c = reach - d;
            if (c <= 0.f) continue;
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (mask && !mask[i]) continue;
            const int cover = c >= 1.f ? 255 : int(c * 255.f);
            // Only stronger cover repaints a pixel, so soft edges do not darken where segments of
            // one stroke overlap. A fully covered pixel keeps its first colour, also when a
            // rainbow stroke crosses itself.
            if (cover <= s.coverage[i]) continue;
            // Zero coverage means that base is not stored yet. A cover that rounds down to 0 was
            // skipped above, so a painted pixel always has a nonzero coverage and a valid base.
            if (s.coverage[i] == 0) s.base[i] = px[i];
            s.coverage[i] = std::uint8_t(cover);
            // Mixed from the base, not from the current pixel: cover 100 followed by 200 gives the
            // same result as 200 alone.
            px[i] = Mix(s.base[i], color, cover);
            tx0 = std::min(tx0, x), tx1 = std::max(tx1, x + 1), ty0 = std::min(ty0, y), ty1 = std::max(ty1, y + 1);
        }
    }
    const PixelRect touched{tx0, ty0, tx1, ty1};
    if (touched.Empty()) return;
    s.touched = s.touched.Union(touched);
    image_->MarkChanged(touched);
    changed_ = true;
}

void PaintCanvas::EndStroke(int finger) {
    auto it = strokes_.find(finger);
    if (it == strokes_.end()) return;
    std::unique_ptr<Stroke> s = std::move(it->second);
    strokes_.erase(it);
    const PixelRect r = s->touched;
    // A stroke that painted nothing pushes no step, so the redo list survives it.
    if (!r.Empty()) {
        // The rect as it was: the pixels now, with the stroke's own taken back out.
        const std::size_t w = std::size_t(r.Width());
        std::vector<std::uint32_t> before(w * std::size_t(r.Height()));
        std::uint32_t* out = before.data();
        for (int y = r.y0; y < r.y1; ++y, out += w) {
            const std::size_t row = std::size_t(y) * std::size_t(width()) + std::size_t(r.x0);
            std::copy_n(image_->data() + row, w, out);
            const std::uint8_t* covered = s->coverage.get() + row;
            const std::uint32_t* base = s->base.get() + row;
            for (std::size_t x = 0; x < w; ++x)
                if (covered[x]) out[x] = base[x];
        }
        PushChange(r, before);
    }
}

std::vector<int> PaintCanvas::StrokeFingers() const {
    std::vector<int> fingers;
    for (const auto& [finger, stroke] : strokes_) fingers.push_back(finger);
    return fingers;
}

void PaintCanvas::EndAllStrokes() {
    while (!strokes_.empty()) EndStroke(strokes_.begin()->first);
}

// ---- fill, stamp, clear, load

bool PaintCanvas::Fill(Vector2 at, std::uint32_t color) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    const int w = width(), h = height();
    const int sx = int(std::floor(at.x)), sy = int(std::floor(at.y));
    if (!image_->Contains(sx, sy) || Wall(sx, sy)) return false;
    std::uint32_t* px = image_->data();
    const std::uint32_t seed = px[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
    if (Near(seed, color, 0)) return false;
    // Between fills seen_ is all zero; the paint loop below clears the marks it uses, so the array
    // need not be wiped each time.
    seen_.resize(std::size_t(w) * std::size_t(h), 0);
    auto match = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        // Pixels are compared with the one pressed on, not with their neighbour, so a slow shade
        // cannot lead the fill away step by step. From a channel value of 255 the fill takes 215
        // but not 214.
        return !seen_[i] && (px[i] == seed || Near(px[i], seed, kFillTolerance)) && !Wall(x, y);
    };
    // First the area (no pixel written yet, so that the step knows what was there), then the paint.
    PixelRect area;
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // A run may be queued from more than one neighbouring run; by now it may have been filled.
        if (!match(x, y)) continue;
        int l = x, r = x;
        while (l > 0 && match(l - 1, y)) --l;
        while (r < w - 1 && match(r + 1, y)) ++r;
        std::fill_n(seen_.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(w) + std::size_t(l)), r - l + 1,
                    std::uint8_t(1));
        area = area.Union({l, y, r + 1, y + 1});
        // Only the first pixel of each matching stretch above and below is queued, since the scan
        // widens it both ways when its turn comes. Diagonal neighbours are not looked at, so the
        // fill does not slip through a corner.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int nx = l; nx <= r; ++nx) {
                const bool m = match(nx, ny);
                if (m && !inRun) todo.emplace_back(nx, ny);
                inRun = m;
            }
        }
    }
    Step step;
    step.rect = area;
    // Packed before the paint loop, while the canvas still holds the old pixels.
    step.pixels = Pack(area);
    for (int y = area.y0; y < area.y1; ++y) {
        std::uint8_t* seen = seen_.data() + std::size_t(y) * std::size_t(w);
        std::uint32_t* row = image_->row(y);
        for (int x = area.x0; x < area.x1; ++x)
            if (seen[x]) row[x] = color, seen[x] = 0;
    }
    image_->MarkChanged(area);
    changed_ = true;
    Push(std::move(step));
    return true;
}

bool PaintCanvas::Stamp(const PixelImage& picture, int left, int top) {
    const PixelRect r =
        PixelRect{left, top, left + picture.width(), top + picture.height()}.Intersect(image_->bounds());
    if (r.Empty()) return false;
    // Running strokes become steps of their own first, so undo takes back the sticker before them.
    EndAllStrokes();
    std::vector<std::uint32_t> before;
    for (int y = r.y0; y < r.y1; ++y) before.insert(before.end(), image_->row(y) + r.x0, image_->row(y) + r.x1);
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint32_t* row = image_->row(y);
        const std::uint32_t* from = picture.row(y - top);
        // The offsets turn canvas positions into picture positions: with left = -10, canvas column
        // 0 reads picture column 10.
        for (int x = r.x0; x < r.x1; ++x) row[x] = BlendOver(row[x], from[x - left]);
    }
    image_->MarkChanged(r);
    changed_ = true;
    PushChange(r, before);
    return true;
}

bool PaintCanvas::Clear() {
    const std::uint32_t* px = image_->data();
    const std::size_t n = std::size_t(width()) * std::size_t(height());
    if (std::all_of(px, px + n, [&](std::uint32_t p) { return p == paper_; })) return false;
    EndAllStrokes();
    std::vector<std::uint32_t> before(px, px + n);
    image_->Fill(paper_);
    changed_ = true;
    PushChange(image_->bounds(), before);
    return true;
}

void PaintCanvas::Blank() {
    // A stroke left running would go on over the new page with base pixels from the old one. The
    // steps this pushes are cleared below.
    EndAllStrokes();
    std::uint32_t* p = image_->data();
    const std::size_t n = std::size_t(width()) * std::size_t(height());
    const std::uint8_t byte = std::uint8_t(paper_);
    // Paper of one byte repeated (white) is set a page at a time.
    if (paper_ == std::uint32_t(byte) * 0x01010101u)
        std::memset(p, byte, n * sizeof(std::uint32_t));
    else
        std::fill_n(p, n, paper_);
    image_->MarkAllChanged();
    undo_.clear();
    redo_.clear();
    changed_ = false;
}

bool PaintCanvas::Load(const PixelImage& drawing) {
    if (drawing.width() != width() || drawing.height() != height()) return false;
    EndAllStrokes();
    image_->CopyFrom(drawing);
    // The steps hold pixels of the previous drawing; undoing one would put pieces of it into this
    // one.
    undo_.clear();
    redo_.clear();
    changed_ = false;
    return true;
}

// ---- undo

std::vector<std::uint32_t> PaintCanvas::Pack(const PixelRect& r) const {
    std::vector<std::uint32_t> out;
    std::uint32_t run = 0, current = 0;
    // The open run passes from row to row, so a blank 800 x 600 page packs into a single pair:
    // 480000 and the paper colour.
    for (int y = r.y0; y < r.y1; ++y) paint::Pack(out, image_->row(y) + r.x0, std::size_t(r.Width()), run, current);
    if (run > 0) out.insert(out.end(), {run, current});
    return out;
}

void PaintCanvas::Unpack(const PixelRect& r, const std::vector<std::uint32_t>& packed) {
    int x = r.x0, y = r.y0;
    // The rectangle must be the one the pixels were packed from, because the list stores no row
    // ends; x wraps at the right edge instead.
    for (std::size_t i = 0; i + 1 < packed.size() && y < r.y1; i += 2)
        for (std::uint32_t n = 0; n < packed[i] && y < r.y1; ++n) {
            image_->row(y)[x] = packed[i + 1];
            if (++x == r.x1) x = r.x0, ++y;
        }
    image_->MarkChanged(r);
}

void PaintCanvas::PushChange(const PixelRect& r, const std::vector<std::uint32_t>& beforePixels) {
    Step step;
    step.rect = r;
    std::uint32_t run = 0, current = 0;
    // The old pixels lie without gaps, row after row, so they pack as one long row into the same
    // form that Pack gives for the rectangle.
    paint::Pack(step.pixels, beforePixels.data(), beforePixels.size(), run, current);
    if (run > 0) step.pixels.insert(step.pixels.end(), {run, current});
    Push(std::move(step));
}

void PaintCanvas::Push(Step step) {
    // A new change makes the undone steps useless, as they were taken from a canvas that no longer
    // exists.
    redo_.clear();
    undo_.push_back(std::move(step));
    while (undo_.size() > kUndoSteps || (undo_.size() > 1 && undoBytes() > kUndoBytes)) undo_.erase(undo_.begin());
}

std::size_t PaintCanvas::undoBytes() const {
    std::size_t bytes = 0;
    for (const Step& s : undo_) bytes += s.Bytes();
    for (const Step& s : redo_) bytes += s.Bytes();
    return bytes;
}

bool PaintCanvas::Undo() {
    // A stroke still under the finger is closed into a step, and that step is the one undone.
    EndAllStrokes();
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // The current pixels must be packed before Unpack overwrites them; they are what redo will
    // bring back.
    std::vector<std::uint32_t> after = Pack(step.rect);
    Unpack(step.rect, step.pixels);
    step.pixels = std::move(after);
    changed_ = true;
    redo_.push_back(std::move(step));
    return true;
}

bool PaintCanvas::Redo() {
    // Refused while a finger paints: the step of that stroke would clear the redo list when it
    // ends.
    if (redo_.empty() || !strokes_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::vector<std::uint32_t> before = Pack(step.rect);
    Unpack(step.rect, step.pixels);
    step.pixels = std::move(before);
    changed_ = true;
    // Added directly, because Push would clear the steps still waiting to be redone.
    undo_.push_back(std::move(step));
    return true;
}

}  // namespace kp::paint
