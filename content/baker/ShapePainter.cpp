/*
 * Paints the named figures of the manifest from signed distances, which become smooth coverage,
 * outlines, shadows and sheen. Paint looks the kind up in Table, shrinks the box by the margin and
 * calls the painter found there. The painter builds shapes from RoundBox, Ellipse, Segment,
 * Polygon or a lambda of its own and passes them to a Canvas. The Canvas blends straight into the
 * image, so the order of calls is the stacking order: shadows and ends that should be hidden go
 * first, details last.
 */
#include "content/baker/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kp::bake {
namespace {

struct V2 {
    float x, y;
};
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }

// A signed distance in pixels (negative inside) and the area outside which it is surely
// more than a pixel: painting walks only that area, and the distance is a plain inlined call
// per pixel instead of a type-erased one.
struct Bound {
    float x0, y0, x1, y1;
    static Bound Of(Box b) { return {b.x, b.y, b.x + b.w, b.y + b.h}; }
    static Bound Everywhere() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }
    Bound Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Bound Moved(float dy) const { return {x0, y0 + dy, x1, y1 + dy}; }
    Bound With(const Bound& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

template <class F>
struct Shape {
    F distance;
    Bound area;
    float operator()(V2 p) const { return distance(p); }
};
template <class F>
Shape<F> MakeShape(F distance, Bound area) {
    return {std::move(distance), area};
}
// A distance written inline, with no bound of its own.
template <class F>
Shape<F> Anywhere(F distance) {
    return {std::move(distance), Bound::Everywhere()};
}

auto RoundBox(Box b, float radius) {
    // Capped so that the corner circles never overlap; a large radius then gives a pill. A 100x40
    // box with radius 50 uses 20.
    radius = std::min({radius, b.w / 2, b.h / 2});
    V2 c{b.x + b.w / 2, b.y + b.h / 2}, half{b.w / 2, b.h / 2};
    return MakeShape(
        [=](V2 p) {
            // fabs folds the four corners onto one, and q is measured from the centre of that
            // corner's circle. In a 100x40 box with radius 10, the middle has q = (-40, -10) and
            // distance -10 - 10 = -20; the bare corner has q = (10, 10) and lies 14.1 - 10 = 4.1
            // outside.
            V2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
            V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        Bound::Of(b));
}

auto Ellipse(Box b) {
    V2 c{b.x + b.w / 2, b.y + b.h / 2}, r{b.w / 2, b.h / 2};
    // The distance is an estimate near the edge: a wider margin keeps the bound safe.
    return MakeShape(
        [=](V2 p) {
            V2 d = p - c;
            // k1 is 1 on the edge, and k2 scales the result to pixels. For a circle of radius 10,
            // a point 5 from the centre has k1 = 0.5 and k2 = 0.05, giving -5. At the centre
            // itself k2 is 0, so the smaller radius is returned, negated.
            float k1 = Len(V2{d.x / r.x, d.y / r.y});
            float k2 = Len(V2{d.x / (r.x * r.x), d.y / (r.y * r.y)});
            return k2 > 0.0f ? k1 * (k1 - 1.0f) / k2 : -std::min(r.x, r.y);
        },
        Bound::Of(b).Grown(2.0f));
}

auto Segment(V2 a, V2 b, float radius) {
    return MakeShape(
        [=](V2 p) {
            V2 pa = p - a, ba = b - a;
            // h tells how far along the segment the nearest point lies; the clamp holds it to the
            // ends, which makes them round. From (0, 0) to (10, 0) with radius 2, the point (15,
            // 0) gets h = 1 and distance 5 - 2 = 3. The 1e-6 covers a == b, which gives a disc.
            float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
            return Len(pa - ba * h) - radius;
        },
        Bound{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(
            std::max(radius, 0.0f)));
}

auto Polygon(std::vector<V2> v, float rounding = 0.0f) {
    // Needs at least one point, and neighbours that differ, as Dot(e, e) is a divisor below. The
    // area is gathered before v is moved into the lambda.
    Bound area{v[0].x, v[0].y, v[0].x, v[0].y};
    for (V2 q : v) area = area.With(Bound{q.x, q.y, q.x, q.y});
    return MakeShape(
        [v = std::move(v), rounding](V2 p) {
            float d = Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // d keeps the smallest squared distance to an edge. j starts at the last point so that
            // the closing edge counts too.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                V2 e = v[j] - v[i], w = p - v[i];
                V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                d = std::min(d, Dot(b, b));
                bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                // Each edge that crosses the horizontal line through p on one side of p flips s,
                // so an odd number of crossings means inside. The mix of >= and < counts a corner
                // level with p once.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            // Subtracting the rounding pushes the edge outward by that much, so Star and Horn pull
            // their points in first.
            return s * std::sqrt(d) - rounding;
        },
        area.Grown(std::max(rounding, 0.0f)));
}

template <class A, class B>
auto Union(A a, B b) {
    // Taken before a and b are moved from. The smaller distance makes one figure of the two, so an
    // outline follows the joint edge and does not cut through the overlap.
    const Bound area = a.area.With(b.area);
    return MakeShape([a = std::move(a), b = std::move(b)](V2 p) { return std::min(a(p), b(p)); }, area);
}
template <class A>
auto Grow(A a, float by) {
    const Bound area = a.area.Grown(std::max(by, 0.0f));
    return MakeShape([a = std::move(a), by](V2 p) { return a(p) - by; }, area);
}

std::vector<V2> StarPoints(Box b, int points, float innerRatio) {
    // A five-pointed star reaches outer above its centre but only about 0.81 of that below, so the
    // centre sits a little under the middle.
    V2 c{b.x + b.w / 2, b.y + b.h * 0.53f};
    float outer = std::min(b.w, b.h) / 2;
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : outer * innerRatio;
        // Begins at -90 degrees, which is up since y grows downward. Five points make ten corners,
        // 36 degrees apart, outer and inner in turn.
        float a = -3.14159265f / 2 + float(i) * 3.14159265f / float(points);
        v.push_back(V2{c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

Pixel Premul(Colour c, float shade = 1.0f, float alpha = 1.0f) {
    float a = float(c.a) / 255.0f * alpha;
    // Clamped before the alpha is applied, so a shade of 1.12 cannot lift a channel above its
    // alpha, as premultiplied colour requires.
    auto ch = [&](std::uint8_t v) { return std::clamp(float(v) / 255.0f * shade, 0.0f, 1.0f) * a; };
    return Pixel{ch(c.r), ch(c.g), ch(c.b), a};
}

Colour Darker(Colour c, float k) {
    // k has to stay within 0 to 1 so that the products fit a byte; alpha is kept.
    return Colour{std::uint8_t(float(c.r) * k), std::uint8_t(float(c.g) * k), std::uint8_t(float(c.b) * k), c.a};
}

// One filled layer with an optional outline; lighter at the top of the box for a soft 3D look.
class Canvas {
public:
    Canvas(Image& image, Box box) : image_(image), box_(box) {}

    template <class S>
    void Fill(const S& sdf, Colour fill, std::optional<Colour> outline = {}, float width = 0.0f, bool shaded = true) {
        // Cover is 0 from half a pixel outside the edge on.
        ForEachPixel(sdf.area.Grown(1.0f), [&](int x, int y, V2 p) {
            float d = sdf(p);
            // A centre half a pixel inside is fully covered, one on the edge gets 0.5, and one
            // half a pixel outside gets 0.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) return;
            // Measured over the canvas box and not the shape, so the shaded parts of a figure
            // share one gradient, from 1.12 at the top to 0.88 at the bottom.
            float t = std::clamp((p.y - box_.y) / std::max(box_.h, 1.0f), 0.0f, 1.0f);
            float shade = shaded ? 1.12f - 0.24f * t : 1.0f;
            Pixel inner = Premul(fill, shade);
            Pixel out = inner;
            if (outline && width > 0.0f) {
                // This is the share of fill: with width 4, a pixel at d = -2 is all line, d = -4
                // is half and half, d = -5 is all fill. The line thus grows inward and the
                // silhouette keeps its size.
                float in = std::clamp(0.5f - (d + width), 0.0f, 1.0f);
                Pixel line = Premul(*outline);
                out = Pixel{line.r + (inner.r - line.r) * in, line.g + (inner.g - line.g) * in,
                            line.b + (inner.b - line.b) * in, line.a + (inner.a - line.a) * in};
            }
            image_.Blend(x, y, Pixel{out.r * cover, out.g * cover, out.b * cover, out.a * cover});
        });
    }

    // A soft dark copy of the silhouette, moved down.
    template <class S>
    void Shadow(const S& sdf, float offset, float blur) {
        ForEachPixel(sdf.area.Moved(offset).Grown(0.5f * std::fabs(blur) + 1.0f), [&](int x, int y, V2 p) {
            // Sampling offset pixels higher moves the shadow down. Its edge fades over blur
            // pixels: with 6, alpha is 0.28 at d = -3, 0.14 on the edge and 0 at 3. blur is a
            // divisor and must not be 0.
            float d = sdf(V2{p.x, p.y - offset});
            float a = 0.28f * std::clamp(0.5f - d / blur, 0.0f, 1.0f);
            if (a > 0.0f) image_.Blend(x, y, Pixel{0, 0, 0, a});
        });
    }

    // A white sheen over the upper part of a shape.
    template <class S>
    void Gloss(const S& shape, Box area, float strength = 0.35f) {
        auto sheen = Ellipse(Box{area.x + area.w * 0.12f, area.y + area.h * 0.06f, area.w * 0.76f, area.h * 0.36f});
        ForEachPixel(sheen.area.Grown(1.0f), [&](int x, int y, V2 p) {
            // The product keeps the sheen inside both ellipse and shape. fade reaches 0 at 42% of
            // the height, just where the ellipse ends (0.06 + 0.36).
            float cover = std::clamp(0.5f - sheen(p), 0.0f, 1.0f) * std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            float fade = 1.0f - std::clamp((p.y - area.y) / std::max(area.h * 0.42f, 1.0f), 0.0f, 1.0f);
            float a = strength * cover * fade;
            if (a > 0.0f) image_.Blend(x, y, Pixel{a, a, a, a});
        });
    }

    const Box& Area() const { return box_; }

private:
    // The pixels whose centres lie inside `area`.
    template <typename F>
    void ForEachPixel(Bound area, F f) {
        // The two clamps differ so that an area off the image gives an empty loop: 120 to 140 on a
        // 100-pixel side gives first 100 and last 99, and an area before the image gives last -1.
        auto first = [](float v, int n) { return static_cast<int>(std::clamp(std::floor(v - 0.5f), 0.0f, float(n))); };
        auto last = [](float v, int n) {
            return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1.0f, float(n - 1)));
        };
        const int x0 = first(area.x0, image_.Width()), x1 = last(area.x1, image_.Width());
        const int y0 = first(area.y0, image_.Height()), y1 = last(area.y1, image_.Height());
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) f(x, y, V2{float(x) + 0.5f, float(y) + 0.5f});
    }

    Image& image_;
    Box box_;
};

float Radius(const ShapeDef& s, const Box& b, float fraction) {
    // A negative radius leaves the choice to the painter's fraction of the shorter side: 0.2 of a
    // 200x80 box is 16.
    return s.radius >= 0.0f ? s.radius : std::min(b.w, b.h) * fraction;
}

Box Inset(Box b, float by) { return Box{b.x + by, b.y + by, b.w - 2 * by, b.h - 2 * by}; }
Box Part(Box b, float x, float y, float w, float h) { return Box{b.x + b.w * x, b.y + b.h * y, b.w * w, b.h * h}; }

template <class S>
void PlainShape(Canvas& c, const ShapeDef& s, const S& sdf) {
    // The shadow must go down before the fill, or it would darken the shape itself.
    if (s.shadow) c.Shadow(sdf, std::max(3.0f, c.Area().h * 0.04f), 6.0f);
    c.Fill(sdf, s.fill, s.outline, s.outlineWidth);
}

void RoundedRect(Canvas& c, const ShapeDef& s) { PlainShape(c, s, RoundBox(c.Area(), Radius(s, c.Area(), 0.2f))); }
void Circle(Canvas& c, const ShapeDef& s) { PlainShape(c, s, Ellipse(c.Area())); }
void Star(Canvas& c, const ShapeDef& s) {
    float round = std::min(c.Area().w, c.Area().h) * 0.04f;
    Box b = Inset(c.Area(), round);
    PlainShape(c, s, Polygon(StarPoints(b, 5, 0.48f), round));
}
void Sparkle(Canvas& c, const ShapeDef& s) { PlainShape(c, s, Polygon(StarPoints(c.Area(), 4, 0.28f))); }

void Button(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    float lip = std::max(4.0f, b.h * 0.08f);
    // Face and base are the same size, with the base lip pixels lower. At height 100, lip is 8 and
    // both are 92 high, so together they fill the box and a dark 8-pixel rim shows under the face.
    Box top{b.x, b.y, b.w, b.h - lip};
    float r = Radius(s, top, 0.3f);
    if (s.shadow) c.Shadow(RoundBox(Box{b.x, b.y + lip, b.w, b.h - lip}, r), lip * 0.6f, 6.0f);
    c.Fill(RoundBox(Box{b.x, b.y + lip, b.w, b.h - lip}, r), Darker(s.fill, 0.7f), s.outline, s.outlineWidth, false);
    auto face = RoundBox(top, r);
    c.Fill(face, s.fill, s.outline, s.outlineWidth);
    c.Gloss(face, top);
}

void PhoneKey(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    float lip = std::max(3.0f, b.h * 0.07f);
    Box top{b.x, b.y, b.w, b.h - lip};
    float r = Radius(s, top, 0.5f);
    c.Shadow(RoundBox(Box{b.x, b.y + lip, b.w, b.h - lip}, r), lip * 0.5f, 5.0f);
    c.Fill(RoundBox(Box{b.x, b.y + lip, b.w, b.h - lip}, r), Darker(s.fill, 0.65f), {}, 0.0f, false);
    auto face = RoundBox(top, r);
    // Without an outline of its own the key gets a white one, at least 2 pixels wide.
    c.Fill(face, s.fill, s.outline ? s.outline : std::optional<Colour>(Colour{255, 255, 255, 255}),
           s.outline ? s.outlineWidth : std::max(2.0f, b.h * 0.04f));
    c.Gloss(face, top, 0.45f);
}

void Panel(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    float r = Radius(s, b, 0.1f);
    auto outer = RoundBox(b, r);
    if (s.shadow) c.Shadow(outer, std::max(4.0f, b.h * 0.02f), 10.0f);
    c.Fill(outer, s.fill, s.outline, s.outlineWidth);
    // Adding outlineWidth keeps the accent field off the outline. For 400x300 with the default
    // radius of 30 and a 4-pixel outline, inset is 18 + 4 = 22 and the inner radius 30 - 13.2 =
    // 16.8.
    float inset = std::max(10.0f, std::min(b.w, b.h) * 0.06f) + s.outlineWidth;
    c.Fill(RoundBox(Inset(b, inset), std::max(0.0f, r - inset * 0.6f)), s.accent, {}, 0.0f, false);
}

void Battery(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Box body{b.x, b.y, b.w * 0.9f, b.h};
    float r = Radius(s, body, 0.18f);
    // Starts 1 pixel inside the body, which is painted later and hides the join.
    Box nub{b.x + b.w * 0.9f - 1, b.y + b.h * 0.3f, b.w * 0.1f, b.h * 0.4f};
    c.Fill(RoundBox(nub, nub.w * 0.4f), s.outline.value_or(Colour{60, 60, 60, 255}));
    float width = s.outlineWidth > 0 ? s.outlineWidth : std::max(3.0f, b.h * 0.1f);
    c.Fill(RoundBox(body, r), s.fill, s.outline.value_or(Colour{60, 60, 60, 255}), width);
    int bars = 5;
    // Rounds to the nearest bar: level 0.5 gives 2.5 and lights 3, level 0.05 gives 0.25 and
    // lights none.
    int lit = int(std::lround(std::clamp(s.level, 0.0f, 1.0f) * float(bars)));
    float gap = width * 0.8f;
    Box inner = Inset(body, width + gap);
    // Five bars and four gaps fill the inside: 100 wide with gaps of 5 gives bars of 16.
    float barW = (inner.w - gap * float(bars - 1)) / float(bars);
    for (int i = 0; i < lit; ++i) {
        Box bar{inner.x + float(i) * (barW + gap), inner.y, barW, inner.h};
        c.Fill(RoundBox(bar, barW * 0.2f), s.accent);
    }
}

void Lock(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Box body = Part(b, 0.1f, 0.42f, 0.8f, 0.58f);
    float thick = b.w * 0.12f;
    V2 centre{b.x + b.w / 2, b.y + b.h * 0.36f};
    float ring = b.w * 0.26f;
    auto arc = Anywhere([=](V2 p) {
        // Above centre the shackle is half a ring; below it are two straight legs, dx being the
        // distance to the nearer one. Both formulas agree at the height of centre, so no seam
        // shows. The legs run a little past the top of the body, which is painted over them.
        if (p.y > centre.y) {
            float dx = std::min(std::fabs(p.x - (centre.x - ring)), std::fabs(p.x - (centre.x + ring)));
            return std::max(dx, p.y - (body.y + 4)) - thick / 2;
        }
        return std::fabs(Len(p - centre) - ring) - thick / 2;
    });
    Colour metal = s.accent;
    c.Fill(arc, metal, Darker(metal, 0.6f), std::max(2.0f, thick * 0.18f));
    auto box = RoundBox(body, Radius(s, body, 0.18f));
    if (s.shadow) c.Shadow(box, 3.0f, 5.0f);
    c.Fill(box, s.fill, s.outline, s.outlineWidth);
    c.Gloss(box, body, 0.3f);
    V2 hole{body.x + body.w / 2, body.y + body.h * 0.42f};
    auto keyhole = Union(Ellipse(Box{hole.x - body.w * 0.09f, hole.y - body.w * 0.09f, body.w * 0.18f, body.w * 0.18f}),
                         Segment(hole, V2{hole.x, hole.y + body.h * 0.3f}, body.w * 0.045f));
    c.Fill(keyhole, Darker(s.fill, 0.45f), {}, 0.0f, false);
}

void Phone(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    float r = Radius(s, b, 0.14f);
    auto body = RoundBox(b, r);
    c.Shadow(body, 8.0f, 14.0f);
    c.Fill(body, s.fill, s.outline, s.outlineWidth > 0 ? s.outlineWidth : 8.0f);
    c.Gloss(body, b, 0.18f);
    Box screen = Part(b, 0.09f, 0.09f, 0.82f, 0.34f);
    c.Fill(RoundBox(screen, r * 0.5f), Colour{40, 44, 70, 255}, Colour{255, 255, 255, 255}, 5.0f, false);
    // Inset by 9, past the 5-pixel white line, so 4 pixels of the dark colour still frame it.
    c.Fill(RoundBox(Inset(screen, 9.0f), r * 0.35f), s.accent, {}, 0.0f, true);
    c.Fill(Segment(V2{b.x + b.w * 0.4f, b.y + b.h * 0.045f}, V2{b.x + b.w * 0.6f, b.y + b.h * 0.045f}, b.h * 0.009f),
           Colour{50, 50, 60, 255}, {}, 0.0f, false);
}

void Bubble(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Box round = Part(b, 0.0f, 0.0f, 1.0f, 0.8f);
    // The tail starts at 70% of the height while the round part ends at 80%, so they overlap, and
    // the union gives one outline round both.
    auto body = Union(RoundBox(round, Radius(s, round, 0.35f)),
                      Polygon({V2{b.x + b.w * 0.18f, b.y + b.h * 0.7f}, V2{b.x + b.w * 0.4f, b.y + b.h * 0.7f},
                               V2{b.x + b.w * 0.1f, b.y + b.h * 0.98f}}));
    if (s.shadow) c.Shadow(body, 4.0f, 6.0f);
    c.Fill(body, s.fill, s.outline, s.outlineWidth);
}

void Balloon(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Box round = Part(b, 0.05f, 0.0f, 0.9f, 0.74f);
    V2 knot{b.x + b.w / 2, round.y + round.h};
    auto string = Anywhere([=](V2 p) {
        // t runs from 0 at the knot to 1 at the bottom of the box, and 6.28 makes that one full
        // wave, so the string ends under the knot. Distance is taken sideways only; rows beyond
        // the ends get 1e6, which paints nothing.
        float t = (p.y - knot.y) / std::max(b.y + b.h - knot.y, 1.0f);
        float x = knot.x + std::sin(t * 6.28f) * b.w * 0.06f;
        if (t < 0.0f || t > 1.0f) return 1e6f;
        return std::fabs(p.x - x) - std::max(1.0f, b.w * 0.012f);
    });
    c.Fill(string, Colour{120, 120, 120, 255}, {}, 0.0f, false);
    c.Fill(Polygon({V2{knot.x, knot.y - 4}, V2{knot.x + b.w * 0.06f, knot.y + b.h * 0.04f},
                    V2{knot.x - b.w * 0.06f, knot.y + b.h * 0.04f}}),
           Darker(s.fill, 0.8f), {}, 0.0f, false);
    auto body = Ellipse(round);
    c.Fill(body, s.fill, s.outline, s.outlineWidth);
    auto shine = Ellipse(Part(round, 0.2f, 0.14f, 0.22f, 0.3f));
    c.Fill(Grow(shine, 0.0f), Colour{255, 255, 255, 150}, {}, 0.0f, false);
}

void Cross(Canvas& c, const ShapeDef& s) {
    Box b = Inset(c.Area(), std::min(c.Area().w, c.Area().h) * 0.12f);
    // The round ends of the strokes stick out by t: in a 100-pixel box t is 9.9, within the 12
    // taken off by the inset.
    float t = std::min(b.w, b.h) * 0.13f;
    auto x =
        Union(Segment(V2{b.x, b.y}, V2{b.x + b.w, b.y + b.h}, t), Segment(V2{b.x + b.w, b.y}, V2{b.x, b.y + b.h}, t));
    PlainShape(c, s, x);
}

void Tick(Canvas& c, const ShapeDef& s) {
    Box b = Inset(c.Area(), std::min(c.Area().w, c.Area().h) * 0.12f);
    float t = std::min(b.w, b.h) * 0.12f;
    V2 low{b.x + b.w * 0.38f, b.y + b.h * 0.88f};
    auto v = Union(Segment(V2{b.x + b.w * 0.05f, b.y + b.h * 0.55f}, low, t),
                   Segment(low, V2{b.x + b.w, b.y + b.h * 0.08f}, t));
    PlainShape(c, s, v);
}

void Arrow(Canvas& c, const ShapeDef& s, bool left) {
    Box b = Inset(c.Area(), std::min(c.Area().w, c.Area().h) * 0.16f);
    float t = std::min(b.w, b.h) * 0.15f;
    // Pulled in by t so the round tip ends on the edge of b. left only swaps the ends; the wings
    // reach back to the middle either way.
    float tipX = left ? b.x + t : b.x + b.w - t, tailX = left ? b.x + b.w - t : b.x + t;
    float wingX = b.x + b.w * 0.5f;
    V2 tip{tipX, b.y + b.h / 2};
    auto arrow = Union(Union(Segment(tip, V2{wingX, b.y + t}, t), Segment(tip, V2{wingX, b.y + b.h - t}, t)),
                       Segment(tip, V2{tailX, tip.y}, t));
    PlainShape(c, s, arrow);
}
void ArrowLeft(Canvas& c, const ShapeDef& s) { Arrow(c, s, true); }
void ArrowRight(Canvas& c, const ShapeDef& s) { Arrow(c, s, false); }

// Instruments the emoji font lacks, drawn from simple parts.
void Xylophone(Canvas& c, const ShapeDef& s) {
    static const Colour kRainbow[] = {{244, 67, 54, 255},  {255, 152, 0, 255}, {255, 235, 59, 255}, {76, 175, 80, 255},
                                      {33, 150, 243, 255}, {63, 81, 181, 255}, {156, 39, 176, 255}};
    Box b = c.Area();
    bool wood = s.fill.r < 200 && s.fill.g < 160;  // a brownish fill asks for wooden bars (marimba)
    // Seven bars with gaps of a fifth of a bar: 7 * 1.2 - 0.2 = 8.2 bar widths across 84% of the
    // box.
    float barW = b.w * 0.84f / (7 * 1.2f - 0.2f);
    c.Fill(Segment(V2{b.x + b.w * 0.04f, b.y + b.h * 0.3f}, V2{b.x + b.w * 0.96f, b.y + b.h * 0.42f}, b.h * 0.03f),
           Colour{110, 70, 40, 255});
    c.Fill(Segment(V2{b.x + b.w * 0.04f, b.y + b.h * 0.75f}, V2{b.x + b.w * 0.96f, b.y + b.h * 0.62f}, b.h * 0.03f),
           Colour{110, 70, 40, 255});
    for (int i = 0; i < 7; ++i) {
        // Each bar loses the same amount above and below, so all stay centred on 52% of the
        // height: the first spans 0.12 to 0.92, the last 0.39 to 0.65.
        float shrink = float(i) * 0.045f;
        Box bar{b.x + b.w * 0.06f + float(i) * barW * 1.2f, b.y + b.h * (0.12f + shrink), barW,
                b.h * (0.8f - 2 * shrink)};
        Colour colour = wood ? Darker(s.fill, 1.0f - float(i % 2) * 0.12f) : kRainbow[i];
        c.Fill(RoundBox(bar, barW * 0.3f), colour, Darker(colour, 0.6f), 2.0f);
        c.Fill(Ellipse(Box{bar.x + bar.w * 0.3f, bar.y + bar.h * 0.12f, bar.w * 0.4f, bar.w * 0.4f}),
               Colour{90, 90, 90, 255});
    }
    if (wood) {
        for (int i = 0; i < 7; ++i) {
            float x = b.x + b.w * 0.06f + float(i) * barW * 1.2f + barW * 0.5f;
            c.Fill(Segment(V2{x, b.y + b.h * 0.8f}, V2{x, b.y + b.h * 0.98f}, barW * 0.22f),
                   Colour{200, 200, 210, 255});
        }
    }
    c.Fill(Segment(V2{b.x + b.w * 0.72f, b.y + b.h * 0.05f}, V2{b.x + b.w * 0.95f, b.y + b.h * 0.3f}, b.w * 0.015f),
           Colour{140, 90, 50, 255});
    c.Fill(Ellipse(Box{b.x + b.w * 0.68f, b.y, b.w * 0.09f, b.w * 0.09f}), s.accent);
}

void Organ(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Box base = Part(b, 0.05f, 0.62f, 0.9f, 0.36f);
    int pipes = 7;
    float w = b.w * 0.9f / float(pipes);
    for (int i = 0; i < pipes; ++i) {
        // The middle pipe, i = 3, is the tallest and starts at 4%; the outer two start at 4% + 21%
        // = 25%. The 4 extra pixels of each pipe run behind the base, painted afterwards.
        float distance = std::fabs(float(i) - 3.0f);
        float top = b.y + b.h * (0.04f + distance * 0.07f);
        Box pipe{b.x + b.w * 0.05f + float(i) * w + w * 0.12f, top, w * 0.76f, base.y - top + 4};
        c.Fill(RoundBox(pipe, w * 0.3f), s.accent, Darker(s.accent, 0.6f), 2.0f);
        c.Fill(Ellipse(Box{pipe.x + pipe.w * 0.2f, pipe.y + pipe.h * 0.72f, pipe.w * 0.6f, pipe.w * 0.35f}),
               Colour{60, 50, 50, 255});
    }
    c.Fill(RoundBox(base, base.h * 0.15f), s.fill, s.outline, s.outlineWidth);
    for (int i = 0; i < 10; ++i) {
        Box key{base.x + base.w * 0.06f + float(i) * base.w * 0.088f, base.y + base.h * 0.45f, base.w * 0.08f,
                base.h * 0.42f};
        c.Fill(RoundBox(key, 2.0f), Colour{255, 255, 255, 255}, Colour{80, 80, 80, 255}, 1.5f, false);
    }
}

void Harmonica(Canvas& c, const ShapeDef& s) {
    Box b = Part(c.Area(), 0.02f, 0.3f, 0.96f, 0.4f);
    c.Shadow(RoundBox(b, b.h * 0.2f), 4.0f, 6.0f);
    c.Fill(RoundBox(b, b.h * 0.2f), s.accent, Darker(s.accent, 0.6f), 3.0f);
    Box mid = Part(b, 0.0f, 0.3f, 1.0f, 0.4f);
    c.Fill(RoundBox(mid, 2.0f), s.fill, s.outline, s.outlineWidth);
    for (int i = 0; i < 8; ++i) {
        // The eight holes run from 4% to 0.04 + 7 * 0.12 + 0.08 = 96%, leaving even margins.
        Box hole{mid.x + mid.w * (0.04f + float(i) * 0.12f), mid.y + mid.h * 0.2f, mid.w * 0.08f, mid.h * 0.6f};
        c.Fill(RoundBox(hole, 2.0f), Colour{30, 30, 30, 255}, {}, 0.0f, false);
    }
}

void Harp(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    V2 foot{b.x + b.w * 0.18f, b.y + b.h * 0.95f}, top{b.x + b.w * 0.22f, b.y + b.h * 0.08f};
    V2 neckEnd{b.x + b.w * 0.88f, b.y + b.h * 0.38f};
    float t = b.w * 0.055f;
    // Strings come before the frame so that it lies over their ends. Using 1 to 8 of 9 steps keeps
    // them off the two sides of the frame.
    for (int i = 1; i < 9; ++i) {
        float k = float(i) / 9.0f;
        V2 from = top + (neckEnd - top) * k;
        V2 to = foot + (V2{b.x + b.w * 0.86f, b.y + b.h * 0.93f} - foot) * k;
        from.y += b.h * 0.04f;
        c.Fill(Segment(from, to, std::max(1.0f, b.w * 0.008f)), s.accent, {}, 0.0f, false);
    }
    auto frame = Union(Union(Union(Segment(foot, top, t * 1.2f), Segment(top, neckEnd, t)),
                             Segment(foot, V2{b.x + b.w * 0.86f, b.y + b.h * 0.93f}, t * 0.8f)),
                       Segment(neckEnd, V2{b.x + b.w * 0.86f, b.y + b.h * 0.93f}, t * 0.5f));
    c.Fill(frame, s.fill, s.outline, s.outlineWidth);
}

void Bagpipe(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    Colour pipe{60, 40, 30, 255};
    float t = b.w * 0.04f;
    // The pipes go first so that the bag covers their inner ends.
    c.Fill(Segment(V2{b.x + b.w * 0.45f, b.y + b.h * 0.45f}, V2{b.x + b.w * 0.2f, b.y + b.h * 0.02f}, t), pipe);
    c.Fill(Segment(V2{b.x + b.w * 0.55f, b.y + b.h * 0.45f}, V2{b.x + b.w * 0.45f, b.y + b.h * 0.0f}, t), pipe);
    c.Fill(Segment(V2{b.x + b.w * 0.65f, b.y + b.h * 0.45f}, V2{b.x + b.w * 0.72f, b.y + b.h * 0.06f}, t), pipe);
    c.Fill(Segment(V2{b.x + b.w * 0.5f, b.y + b.h * 0.7f}, V2{b.x + b.w * 0.42f, b.y + b.h * 0.99f}, t * 1.1f), pipe);
    auto bag = Ellipse(Part(b, 0.15f, 0.32f, 0.72f, 0.5f));
    c.Fill(bag, s.fill, s.outline, s.outlineWidth);
    // Tartan stripes across the bag.
    // Inside the bag only, so the bag's bound holds for them too.
    auto stripes = MakeShape(
        [=](V2 p) {
            // fmod repeats the pattern: at width 100 the period is 16 and a stripe covers u from 6
            // to 10. The max keeps only what is in both stripe and bag, stopping 3 pixels short of
            // the bag's edge.
            float u = std::fmod(std::fabs(p.x - p.y * 0.3f), b.w * 0.16f);
            return std::max(std::fabs(u - b.w * 0.08f) - b.w * 0.02f, bag(p) + 3.0f);
        },
        bag.area);
    c.Fill(stripes, s.accent, {}, 0.0f, false);
}

void Woodwind(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    V2 top{b.x + b.w * 0.5f, b.y + b.h * 0.04f}, bottom{b.x + b.w * 0.5f, b.y + b.h * 0.82f};
    float t = b.w * 0.08f;
    c.Fill(Polygon({V2{bottom.x - t, bottom.y - b.h * 0.05f}, V2{bottom.x + t, bottom.y - b.h * 0.05f},
                    V2{bottom.x + b.w * 0.2f, b.y + b.h * 0.97f}, V2{bottom.x - b.w * 0.2f, b.y + b.h * 0.97f}},
                   2.0f),
           s.fill, s.outline, s.outlineWidth);
    c.Fill(Segment(top, bottom, t), s.fill, s.outline, s.outlineWidth);
    for (int i = 0; i < 6; ++i) {
        float y = b.y + b.h * (0.22f + float(i) * 0.09f);
        c.Fill(Ellipse(Box{top.x - t * 0.45f, y, t * 0.9f, t * 0.9f}), s.accent, Darker(s.accent, 0.5f), 1.5f);
    }
    c.Fill(RoundBox(Box{top.x - t * 0.7f, b.y, t * 1.4f, b.h * 0.06f}, 3.0f), Colour{40, 40, 40, 255});
}

// A unicorn's horn (or an ear): a tall cone standing on the bottom edge, with spiral bands in
// the accent colour.
void Horn(Canvas& c, const ShapeDef& s) {
    Box b = c.Area();
    float round = std::min(b.w, b.h) * 0.06f;
    // The points sit round pixels inside the box and the rounding gives that back, so the tip
    // touches the top edge and the foot the bottom.
    auto cone = Polygon({V2{b.x + b.w * 0.5f, b.y + round}, V2{b.x + b.w - round, b.y + b.h - round},
                         V2{b.x + round, b.y + b.h - round}},
                        round);
    PlainShape(c, s, cone);
    float period = b.h * 0.2f;
    // Inside the cone only, so the cone's bound holds for them too.
    auto bands = MakeShape(
        [=](V2 p) {
            // At height 100 a band fills u from 6.8 to 13.2 of each 20, and the 0.7 slants it. The
            // + 1.5 keeps the bands that far inside the cone.
            float u = std::fmod(std::fabs(p.y - b.y + (p.x - b.x) * 0.7f), period);
            return std::max(std::fabs(u - period * 0.5f) - period * 0.16f, cone(p) + 1.5f);
        },
        cone.area);
    c.Fill(bands, s.accent, {}, 0.0f, false);
}

using PaintFn = void (*)(Canvas&, const ShapeDef&);

// Knows, Kinds and Paint all read this one map, so a painter is reachable once it has an entry
// here. As a local static it is built on first use, and std::map keeps the names sorted, which is
// the order Kinds returns.
const std::map<std::string, PaintFn>& Table() {
    static const std::map<std::string, PaintFn> table = {
        {"rounded_rect", RoundedRect},
        {"circle", Circle},
        {"star", Star},
        {"sparkle", Sparkle},
        {"button", Button},
        {"phone_key", PhoneKey},
        {"panel", Panel},
        {"battery", Battery},
        {"lock", Lock},
        {"phone", Phone},
        {"bubble", Bubble},
        {"balloon", Balloon},
        {"cross", Cross},
        {"tick", Tick},
        {"arrow_left", ArrowLeft},
        {"arrow_right", ArrowRight},
        {"xylophone", Xylophone},
        {"organ", Organ},
        {"harmonica", Harmonica},
        {"harp", Harp},
        {"bagpipe", Bagpipe},
        {"woodwind", Woodwind},
        {"horn", Horn},
    };
    return table;
}

}  // namespace

bool ShapePainter::Knows(const std::string& kind) { return Table().count(kind) > 0; }

std::vector<std::string> ShapePainter::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& entry : Table()) kinds.push_back(entry.first);
    return kinds;
}

void ShapePainter::Paint(Image& image, const ShapeDef& def, const Box& box) {
    auto it = Table().find(def.kind);
    // An unknown kind paints nothing and reports nothing, which is why PictureBaker asks Knows
    // first.
    if (it == Table().end()) return;
    Canvas canvas(image, Inset(box, def.margin));
    it->second(canvas, def);
}

}  // namespace kp::bake
