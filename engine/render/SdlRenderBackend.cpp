#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlAtlas.h"
#include "engine/render/SdlSpriteBlitter.h"
#include "engine/render/SdlTextMetrics.h"

namespace kp {
namespace {

constexpr std::size_t kMaxCachedTexts = 512;
constexpr int kCircleSegments = 48;

constexpr float kFarOff = 1e6f;  // screen pixels; items beyond are bad data, not drawing

std::uint8_t Byte(float v) {
    if (!(v > 0.f)) return 0;  // NaN too
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.f) * 255.f));
}

bool Sane(float v) { return std::isfinite(v) && std::fabs(v) < kFarOff; }

// Geometry every integer conversion below can take without overflowing.
bool Drawable(const DrawItem& item) {
    const Rect& r = item.rect;
    if (!Sane(r.x) || !Sane(r.y) || !Sane(r.width) || !Sane(r.height) || !Sane(item.rotation) || !Sane(item.fontSize) ||
        !Sane(item.width))
        return false;
    for (const Vector2& p : item.points)
        if (!Sane(p.x) || !Sane(p.y)) return false;
    return true;
}
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Vector2 Rotate(Vector2 p, Vector2 centre, float cosA, float sinA) {
    const Vector2 d = p - centre;
    return {centre.x + d.x * cosA - d.y * sinA, centre.y + d.x * sinA + d.y * cosA};
}

struct AtlasPicture {
    int page = 0;
    SDL_Rect src{};
    int fast = -1;               // the blitter's picture, drawing in software only
    SDL_Texture* own = nullptr;  // software: the picture alone, made when SDL first has to draw it
    bool ownFailed = false;      // SDL could not make it: logged once, not retried every frame
};

// An atlas page: decoded when a frame first draws from its group, released when the group has
// not been drawn from for a while (unless it is resident).
struct PageSlot {
    std::filesystem::path folder;
    SdlAtlas::Page page;  // file and size; its pixels move on when the page is loaded
    int group = 0;
    int fast = -1;                   // the blitter's page, drawing in software
    SDL_Texture* texture = nullptr;  // drawing on the GPU
    bool loaded = false;
    bool failed = false;  // logged once, never read again
};

struct GroupSlot {
    std::vector<int> pages;
    bool resident = false;
    bool loaded = false;
    std::int64_t lastDrawn = 0;  // the draw that last used one of its pictures
};

struct TextPicture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int fast = -1;  // the text blitter's picture, when the target's pixels are ours
};

// The texture of a picture painted on the CPU, and the version of it the texture holds.
struct PaintedTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
    bool blending = true;
};
// A painted picture not drawn for this many frames gives its texture back.
constexpr std::uint64_t kPaintedIdleFrames = 120;

}  // namespace

struct SdlRenderBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    bool softwareWindow = false;     // a window drawn by SDL's software renderer
    SDL_Renderer* renderer = nullptr;
    SdlLetterbox letterbox;
    std::vector<PageSlot> pages;
    std::vector<GroupSlot> groups;
    std::int64_t draws = 0;
    std::int64_t idleDraws = SdlRenderBackend::kIdleDrawsBeforeRelease;
    std::unordered_map<std::string, AtlasPicture> pictures;
    std::vector<AtlasPicture*> resolved;  // each item's picture in the list being drawn
    std::set<std::string> missingLogged;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;  // by pixels and boldness
    bool fontMissingLogged = false;
    bool boldMissingLogged = false;
    std::unordered_map<std::string, TextPicture> texts;
    std::unordered_map<std::uint64_t, PaintedTexture> painted;  // by PixelImage::id
    std::uint64_t frame = 0;
    bool ttfStarted = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SdlSpriteBlitter blitter;
    // Text pictures drawn offscreen: SDL's software renderer blends a colour-modulated texture
    // pixel by pixel through its slow path, several times the cost of the blitter's runs.
    SdlSpriteBlitter textBlitter;
    SDL_Rect screenClip{};  // the letterboxed screen in target pixels
    bool sdlDirty = false;  // SDL has drawn since the blitter last wrote
    bool blending = true;   // the renderer's draw blend mode
    bool badLogged = false;
    bool paintedLogged = false;

    Impl(int w, int h) : letterbox(w, h) {}
    ~Impl() {
        ClearPainted();
        ClearTexts();
        ClearPictureTextures();
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        for (PageSlot& p : pages)
            if (p.texture) SDL_DestroyTexture(p.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (ttfStarted) TTF_Quit();
    }

    void ClearTexts() {
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        texts.clear();
        textBlitter = SdlSpriteBlitter{};
    }

    void ClearPainted() {
        for (auto& [id, p] : painted) SDL_DestroyTexture(p.texture);
        painted.clear();
    }

    void DropIdlePainted() {
        for (auto it = painted.begin(); it != painted.end();) {
            if (frame - it->second.lastFrame > kPaintedIdleFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = painted.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Uploads only the rows changed since the texture's version, or all of a new texture.
    SDL_Texture* PaintedTextureOf(const PixelImage& image) {
        PaintedTexture& p = painted[image.id()];
        p.lastFrame = frame;
        if (!p.texture) {
            p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          image.width(), image.height());
            if (!p.texture) {
                painted.erase(image.id());
                if (!paintedLogged)
                    Debug::Log(std::string("draw: cannot make a texture of a painted picture: ") + SDL_GetError());
                paintedLogged = true;
                return nullptr;
            }
            p.version = 0;
            p.blending = !image.opaque;
            SDL_SetTextureBlendMode(p.texture, p.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        if (p.version != image.version()) {
            PixelRect r = image.TakeChanged();
            if (p.version == 0 || r.Empty()) r = image.bounds();
            const SDL_Rect area{r.x0, r.y0, r.Width(), r.Height()};
            SDL_UpdateTexture(p.texture, &area, image.row(r.y0) + r.x0, image.width() * 4);
            p.version = image.version();
        }
        if (p.blending == image.opaque) {
            p.blending = !image.opaque;
            SDL_SetTextureBlendMode(p.texture, p.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        return p.texture;
    }

    void DrawPixels(const DrawItem& item) {
        const PixelImage* image = item.pixels.get();
        if (!image || image->width() <= 0 || image->height() <= 0) return;
        if (item.rect.width <= 0.f || item.rect.height <= 0.f || item.color.a <= 0.f) return;
        SDL_Texture* texture = PaintedTextureOf(*image);
        if (!texture) return;
        SDL_FRect dst = WindowRect(item.rect);
        const SDL_FPoint centre{dst.w * 0.5f, dst.h * 0.5f};
        Modulate(texture, item.color);
        Copy(texture, SDL_Rect{0, 0, image->width(), image->height()}, dst, centre, item.rotation, item.flipX,
             item.flipY);
    }

    void ClearPictureTextures() {
        for (auto& [name, p] : pictures)
            if (p.own) SDL_DestroyTexture(p.own), p.own = nullptr;
    }

    void StartTtf() { ttfStarted = TTF_Init() == 0; }

    // Pages live in the blitter when the pixels drawn into are ours, else in GPU textures.
    bool Software() const { return surface || softwareWindow; }

    // Drawing in software, every page and picture has its place in the blitter, pixels or not.
    void RegisterWithBlitter() {
        for (PageSlot& slot : pages)
            if (slot.fast < 0 && !slot.failed) slot.fast = blitter.AddPage(slot.page.width, slot.page.height);
        for (auto& [name, pic] : pictures) {
            const int page = pages[std::size_t(pic.page)].fast;
            if (pic.fast < 0 && page >= 0)
                pic.fast = blitter.AddPicture(page, pic.src.x, pic.src.y, pic.src.w, pic.src.h);
        }
    }

    // Hands a decoded page to the blitter or a texture; a page that fails is logged once.
    void Install(PageSlot& slot) {
        if (slot.page.pixels.empty()) {
            if (!slot.failed) Debug::Log("draw: cannot load atlas page " + slot.page.file);
            slot.failed = true;
            return;
        }
        if (Software()) {
            if (slot.fast < 0) slot.fast = blitter.AddPage(slot.page.width, slot.page.height);
            slot.loaded = blitter.SetPagePixels(slot.fast, std::move(slot.page.pixels));
        } else {
            slot.texture = MakeTexture(slot.page.width, slot.page.height, slot.page.pixels.data());
            if (!slot.texture)
                Debug::Log(std::string("draw: cannot make a texture of atlas page ") + slot.page.file + ": " +
                           SDL_GetError());
            slot.loaded = slot.texture != nullptr;
        }
        slot.page.pixels = {};
        slot.failed = !slot.loaded;
    }

    // Decodes the pages of `wanted` groups that are not loaded yet, all side by side.
    void LoadGroups(const std::vector<int>& wanted) {
        std::vector<SdlAtlas::Page*> decode;
        std::vector<PageSlot*> slots;
        for (int g : wanted)
            for (int p : groups[std::size_t(g)].pages) {
                PageSlot& slot = pages[std::size_t(p)];
                if (slot.loaded || slot.failed) continue;
                slots.push_back(&slot);
                decode.push_back(&slot.page);
            }
        // Pages of one index share its folder; pages of several indexes decode folder by folder.
        for (std::size_t i = 0; i < slots.size();) {
            std::vector<SdlAtlas::Page*> batch;
            std::size_t j = i;
            for (; j < slots.size() && slots[j]->folder == slots[i]->folder; ++j) batch.push_back(decode[j]);
            SdlAtlas::DecodePages(slots[i]->folder, batch);
            i = j;
        }
        for (PageSlot* slot : slots) Install(*slot);
        for (int g : wanted) groups[std::size_t(g)].loaded = true;
    }

    // Frees the groups no draw has used for `idleDraws` draws, resident ones apart.
    void ReleaseIdle() {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            GroupSlot& group = groups[g];
            if (group.resident || !group.loaded || draws - group.lastDrawn <= idleDraws) continue;
            group.loaded = false;
            for (int p : group.pages) {
                PageSlot& slot = pages[std::size_t(p)];
                if (slot.texture) SDL_DestroyTexture(slot.texture), slot.texture = nullptr;
                if (slot.fast >= 0) blitter.ReleasePage(slot.fast);
                slot.loaded = false;
            }
            for (auto& [name, pic] : pictures)
                if (pic.own && pages[std::size_t(pic.page)].group == int(g))
                    SDL_DestroyTexture(pic.own), pic.own = nullptr;
        }
    }

    // Before a list is drawn: each item's picture looked up once, the groups it draws from
    // marked and loaded where they are not, the idle ones released.
    void Prepare(const DrawList& list) {
        ++draws;
        resolved.assign(list.items().size(), nullptr);
        std::vector<int> wanted;
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            const DrawItem& item = list.items()[i];
            if (item.kind != DrawKind::Sprite) continue;
            auto it = pictures.find(item.sprite);
            if (it == pictures.end()) continue;
            resolved[i] = &it->second;
            const int g = pages[std::size_t(it->second.page)].group;
            GroupSlot& group = groups[std::size_t(g)];
            if (!group.loaded && group.lastDrawn != draws) wanted.push_back(g);
            group.lastDrawn = draws;
        }
        if (!wanted.empty()) LoadGroups(wanted);
        ReleaseIdle();
    }

    SDL_Texture* MakeTexture(int w, int h, const std::uint32_t* argb) {
        // The target's own format keeps the software renderer's blits free of conversions.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, argb, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    SDL_FRect WindowRect(const Rect& r) const {
        const Vector2 topLeft = letterbox.ToWindow({r.x, r.y + r.height});
        const float s = letterbox.scale();
        return {topLeft.x, topLeft.y, r.width * s, r.height * s};
    }

    // Setting a texture's modulation makes the software renderer rebuild its blit, so it is
    // set only when it changes.
    void Modulate(SDL_Texture* t, Color c) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetTextureColorMod(t, &r, &g, &b);
        SDL_GetTextureAlphaMod(t, &a);
        const SDL_Color want = ToSdl(c);
        if (r != want.r || g != want.g || b != want.b) SDL_SetTextureColorMod(t, want.r, want.g, want.b);
        if (a != want.a) SDL_SetTextureAlphaMod(t, want.a);
    }

    // Copies `src` of `texture` over the window rect of `area`, turned around the area's centre.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, SDL_FRect dst, SDL_FPoint centre, float rotation, bool flipX,
              bool flipY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (rotation == 0.f && flip == 0) {
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        } else {
            // SDL turns clockwise in y-down pixels; the engine's rotation is counter-clockwise.
            SDL_RenderCopyExF(renderer, texture, &src, &dst, -double(rotation), &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }

    void DrawSprite(const DrawItem& item, AtlasPicture* pic) {
        if (!pic) {
            if (missingLogged.insert(item.sprite).second) Debug::Log("draw: no picture named " + item.sprite);
            return;
        }
        const PageSlot& page = pages[std::size_t(pic->page)];
        if (!page.loaded) return;  // its page failed, logged once
        const float fill = std::isfinite(item.fillAmount) ? std::clamp(item.fillAmount, 0.f, 1.f) : 1.f;
        const float from = std::isfinite(item.fillFrom) ? std::clamp(item.fillFrom, 0.f, fill) : 0.f;
        if (fill <= from || item.rect.width <= 0.f || item.rect.height <= 0.f || item.color.a <= 0.f) return;
        SDL_Rect src = pic->src;
        // The shown columns [first, end) of the picture.
        const int first = int(std::lround(float(src.w) * from));
        const int end = std::max(first + 1, int(std::lround(float(src.w) * fill)));
        SDL_FRect dst = WindowRect(item.rect);
        if (pic->fast >= 0 && Blit(*pic, item, dst, first, end)) return;
        SDL_Texture* texture = pic->fast >= 0 ? PictureTexture(*pic) : page.texture;
        if (!texture) return;
        if (texture == pic->own) src.x = src.y = 0;
        src.x += first;
        src.w = end - first;
        sdlDirty = true;
        // Turned around the centre of the whole picture, wherever the shown part lies in it.
        const float shift = dst.w * from;
        const SDL_FPoint centre{dst.w * 0.5f - shift, dst.h * 0.5f};
        dst.x += shift;
        dst.w *= fill - from;
        Modulate(texture, item.color);
        Copy(texture, src, dst, centre, item.rotation, item.flipX, item.flipY);
    }

    // Offscreen pages live in the blitter; a picture that SDL must draw (scaled, turned,
    // flipped) gets a texture of its own the first time, not a copy of its whole page.
    SDL_Texture* PictureTexture(AtlasPicture& p) {
        if (!p.own && !p.ownFailed) {
            const int fast = pages[std::size_t(p.page)].fast;
            const std::uint32_t* first = blitter.PagePixels(fast) +
                                         std::size_t(p.src.y) * std::size_t(blitter.PageWidth(fast)) +
                                         std::size_t(p.src.x);
            p.own = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.src.w, p.src.h);
            if (!p.own) {
                p.ownFailed = true;
                Debug::Log(std::string("draw: cannot make a texture of an atlas picture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_UpdateTexture(p.own, nullptr, first, blitter.PageWidth(fast) * 4);
            SDL_SetTextureBlendMode(p.own, SDL_BLENDMODE_BLEND);
        }
        return p.own;
    }

    // Replaces a GPU renderer that cannot hold the atlas; before any page is uploaded.
    void UseSoftwareRenderer() {
        ClearPainted();
        ClearTexts();
        ClearPictureTextures();
        for (PageSlot& slot : pages)
            if (slot.texture) SDL_DestroyTexture(slot.texture), slot.texture = nullptr, slot.loaded = false;
        for (GroupSlot& group : groups) group.loaded = false;  // decoded again, into the blitter
        SDL_DestroyRenderer(renderer);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        softwareWindow = renderer != nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        blending = true;
    }

    // The pixels the renderer draws into, when they are ours to write: the offscreen surface,
    // or the window's surface under SDL's software renderer (a machine without a GPU).
    SDL_Surface* Pixels() const {
        SDL_Surface* out = surface;
        if (!out && softwareWindow) out = SDL_GetWindowSurface(window);
        if (!out || SDL_MUSTLOCK(out)) return nullptr;
        const Uint32 f = out->format->format;
        return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? out : nullptr;
    }

    // The blitter takes sprites drawn offscreen at their own size, neither turned nor flipped.
    // Within half a pixel is their own size: a camera canvas's float transform puts a 660-pixel
    // picture at 659.98, and stretching it by that costs the slow path for no visible change.
    bool Blit(const AtlasPicture& pic, const DrawItem& item, const SDL_FRect& dst, int firstColumn, int endColumn) {
        constexpr float kOwnSize = 0.5f;
        if (item.rotation != 0.f || item.flipX || item.flipY || std::fabs(dst.w - float(pic.src.w)) >= kOwnSize ||
            std::fabs(dst.h - float(pic.src.h)) >= kOwnSize)
            return false;
        SDL_Surface* out = Pixels();
        if (!out) return false;
        if (sdlDirty) SDL_RenderFlush(renderer);
        sdlDirty = false;
        const SdlSpriteBlitter::Target target{static_cast<std::uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h};
        const int x = int(std::lround(dst.x));
        const SdlSpriteBlitter::Clip clip{std::max(screenClip.x, x + firstColumn), screenClip.y,
                                          screenClip.x + screenClip.w, screenClip.y + screenClip.h};
        const SDL_Color c = ToSdl(item.color);
        blitter.Draw(pic.fast, target, clip, x, int(std::lround(dst.y)), endColumn,
                     SdlSpriteBlitter::Tint{c.r, c.g, c.b, c.a});
        return true;
    }

    void PushQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, SDL_Color colour) {
        const int base = int(vertices.size());
        for (Vector2 p : {a, b, c, d}) {
            const Vector2 w = letterbox.ToWindow(p);
            vertices.push_back(SDL_Vertex{{w.x, w.y}, colour, {0, 0}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }

    void SetBlending(bool on) {
        if (blending == on) return;
        blending = on;
        SDL_SetRenderDrawBlendMode(renderer, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }

    void FlushGeometry() {
        SetBlending(true);
        if (!vertices.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
        vertices.clear();
        indices.clear();
    }

    void DrawBox(const DrawItem& item) {
        const Rect& r = item.rect;
        if (r.width <= 0.f || r.height <= 0.f) return;
        const SDL_Color c = ToSdl(item.color);
        if (item.rotation == 0.f) {
            const SDL_FRect dst = WindowRect(r);
            SetBlending(c.a < 255);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        const float a = item.rotation * float(M_PI) / 180.f, cosA = std::cos(a), sinA = std::sin(a);
        const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        auto at = [&](float x, float y) { return Rotate({x, y}, centre, cosA, sinA); };
        PushQuad(at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height), c);
        FlushGeometry();
    }

    void DrawCircle(const DrawItem& item) {
        const Rect& r = item.rect;
        if (r.width <= 0.f || r.height <= 0.f) return;
        const SDL_Color c = ToSdl(item.color);
        const float a = item.rotation * float(M_PI) / 180.f, cosA = std::cos(a), sinA = std::sin(a);
        const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const Vector2 wc = letterbox.ToWindow(centre);
        vertices.push_back(SDL_Vertex{{wc.x, wc.y}, c, {0, 0}});
        for (int i = 0; i < kCircleSegments; ++i) {
            const float t = 2.f * float(M_PI) * float(i) / kCircleSegments;
            const Vector2 p{centre.x + std::cos(t) * r.width * 0.5f, centre.y + std::sin(t) * r.height * 0.5f};
            const Vector2 w = letterbox.ToWindow(Rotate(p, centre, cosA, sinA));
            vertices.push_back(SDL_Vertex{{w.x, w.y}, c, {0, 0}});
            indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % kCircleSegments});
        }
        FlushGeometry();
    }

    void DrawLine(const DrawItem& item) {
        const SDL_Color c = ToSdl(item.color);
        const float half = std::max(item.width, 1.f / letterbox.scale()) * 0.5f;
        for (std::size_t i = 1; i < item.points.size(); ++i) {
            const Vector2 p = item.points[i - 1], q = item.points[i];
            const Vector2 d = q - p;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len <= 0.f) continue;
            const Vector2 n{-d.y / len * half, d.x / len * half};
            PushQuad(p + n, q + n, q - n, p - n, c);
        }
        FlushGeometry();
    }

    TTF_Font* Font(int pixels, bool bold) {
        if (auto it = fonts.find({pixels, bold}); it != fonts.end()) return it->second;
        if (!ttfStarted) return nullptr;
        // A line of DejaVu Sans is about 1.16 times its point size.
        const int points = std::max(1, int(std::lround(pixels / 1.164f)));
        TTF_Font* font = nullptr;
        if (bold) {
            for (const char* file : kBoldFontFiles)
                if ((font = TTF_OpenFont(file, points))) break;
            if (!font && !boldMissingLogged) {
                boldMissingLogged = true;
                Debug::Log("draw: DejaVu Sans Bold not found; bold texts use the regular face");
            }
        }
        if (!font)
            for (const char* file : kFontFiles)
                if ((font = TTF_OpenFont(file, points))) break;
        if (!font && !fontMissingLogged) {
            fontMissingLogged = true;
            Debug::Log("draw: DejaVu Sans not found; texts are not drawn");
        }
        if (font) fonts[{pixels, bold}] = font;
        return font;
    }

    const TextPicture* Text(const DrawItem& item) {
        // Rendered at the window's scale, so a large window shows crisp letters.
        const float scale = letterbox.scale();
        const int pixels = std::clamp(int(std::lround(item.fontSize * scale)), 4, 512);
        const int wrap = std::clamp(int(item.rect.width * scale), 0, 8192);
        std::string key = std::to_string(pixels) + ':' + std::to_string(wrap) + ':' + std::to_string(int(item.anchor)) +
                          (item.bold ? ":b:" : ":r:") + item.text;
        if (auto it = texts.find(key); it != texts.end()) return &it->second;
        TTF_Font* font = Font(pixels, item.bold);
        if (!font) return nullptr;
        TTF_SetFontWrappedAlign(font, item.anchor == TextAnchor::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : item.anchor == TextAnchor::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), SDL_Color{255, 255, 255, 255}, std::uint32_t(wrap));
        if (!s) return nullptr;
        TextPicture t{SDL_CreateTextureFromSurface(renderer, s), s->w, s->h};
        if (t.texture && Pixels()) t.fast = AddTextPicture(*s);
        SDL_FreeSurface(s);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        if (texts.size() >= kMaxCachedTexts) ClearTexts();
        return &texts.emplace(std::move(key), t).first->second;
    }

    // The text surface's pixels as a picture of the text blitter; -1 when they cannot be read.
    int AddTextPicture(SDL_Surface& text) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(&text, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return -1;
        std::vector<std::uint32_t> pixels(std::size_t(argb->w) * std::size_t(argb->h));
        if (SDL_LockSurface(argb) == 0) {
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(&pixels[std::size_t(y) * std::size_t(argb->w)],
                            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch),
                            std::size_t(argb->w) * 4);
            SDL_UnlockSurface(argb);
        }
        const int w = argb->w, h = argb->h;
        SDL_FreeSurface(argb);
        const int page = textBlitter.AddPage(std::move(pixels), w, h);
        return textBlitter.AddPicture(page, 0, 0, w, h);
    }

    void DrawText(const DrawItem& item) {
        if (item.text.empty() || item.color.a <= 0.f) return;
        const TextPicture* t = Text(item);
        if (!t) return;
        const Rect& r = item.rect;
        const float w = float(t->width) / letterbox.scale(), h = float(t->height) / letterbox.scale();
        float x = r.x + (r.width - w) * 0.5f;
        if (item.anchor == TextAnchor::Left) x = r.x;
        if (item.anchor == TextAnchor::Right) x = r.x + r.width - w;
        const Rect placed{x, r.y + (r.height - h) * 0.5f, w, h};
        const SDL_FRect dst = WindowRect(placed);
        const SDL_FRect area = WindowRect(r);
        SDL_Surface* out = item.rotation == 0.f && t->fast >= 0 ? Pixels() : nullptr;
        if (out) {
            if (sdlDirty) SDL_RenderFlush(renderer);
            sdlDirty = false;
            const SdlSpriteBlitter::Target target{static_cast<std::uint32_t*>(out->pixels), out->pitch / 4, out->w,
                                                  out->h};
            const SdlSpriteBlitter::Clip clip{screenClip.x, screenClip.y, screenClip.x + screenClip.w,
                                              screenClip.y + screenClip.h};
            const SDL_Color c = ToSdl(item.color);
            textBlitter.Draw(t->fast, target, clip, int(std::lround(dst.x)), int(std::lround(dst.y)), t->width,
                             SdlSpriteBlitter::Tint{c.r, c.g, c.b, c.a});
            return;
        }
        sdlDirty = true;
        const SDL_FPoint centre{area.x + area.w * 0.5f - dst.x, area.y + area.h * 0.5f - dst.y};
        Modulate(t->texture, item.color);
        Copy(t->texture, SDL_Rect{0, 0, t->width, t->height}, dst, centre, item.rotation, false, false);
    }

    void DrawItemOf(const DrawItem& item, AtlasPicture* picture) {
        if (!Drawable(item)) {
            if (!badLogged)
                Debug::Log("draw: an item from '" + item.source + "' has non-finite or far-off geometry; skipped");
            badLogged = true;
            return;
        }
        // Sprites and texts mark it themselves: the blitter may draw them.
        if (item.kind != DrawKind::Sprite && item.kind != DrawKind::Text) sdlDirty = true;
        switch (item.kind) {
            case DrawKind::Sprite: DrawSprite(item, picture); break;
            case DrawKind::Box: DrawBox(item); break;
            case DrawKind::Circle: DrawCircle(item); break;
            case DrawKind::Text: DrawText(item); break;
            case DrawKind::Line: DrawLine(item); break;
            case DrawKind::Pixels: DrawPixels(item); break;
        }
    }
};

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, int screenWidth, int screenHeight) {
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>(screenWidth, screenHeight);
    impl->window = window;
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) {
        Debug::Log(std::string("draw: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Debug::Log(std::string("draw: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0)
        impl->softwareWindow = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl->StartTtf();
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(std::move(impl)));
    backend->UpdateWindowSize();
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int screenWidth, int screenHeight, int surfaceWidth,
                                                              int surfaceHeight) {
    auto impl = std::make_unique<Impl>(screenWidth, screenHeight);
    if (surfaceWidth <= 0 || surfaceHeight <= 0) surfaceWidth = screenWidth, surfaceHeight = screenHeight;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceWidth, surfaceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Debug::Log(std::string("draw: no offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->StartTtf();
    impl->letterbox.SetWindow(surfaceWidth, surfaceHeight);
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

void SdlRenderBackend::UpdateWindowSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) == 0) impl_->letterbox.SetWindow(w, h);
}

const SdlLetterbox& SdlRenderBackend::letterbox() const { return impl_->letterbox; }

bool SdlRenderBackend::LoadAtlas(const std::filesystem::path& atlasJson) { return UseAtlas(SdlAtlas::Read(atlasJson)); }

bool SdlRenderBackend::UseAtlas(SdlAtlas atlas) {
    Impl& I = *impl_;
    for (const std::string& line : atlas.messages) Debug::Log(line);
    SDL_RendererInfo info{};
    if (I.window && !I.softwareWindow && SDL_GetRendererInfo(I.renderer, &info) == 0) {
        for (const SdlAtlas::Page& page : atlas.pages) {
            const bool fits = (info.max_texture_width == 0 || page.width <= info.max_texture_width) &&
                              (info.max_texture_height == 0 || page.height <= info.max_texture_height);
            if (!fits) {
                Debug::Log("draw: atlas page " + page.file + " is larger than the GPU's textures; drawing in software");
                I.UseSoftwareRenderer();
                break;
            }
        }
    }
    const int base = int(I.pages.size()), groupBase = int(I.groups.size());
    for (SdlAtlas::Group& g : atlas.groups) {
        GroupSlot group;
        group.resident = g.resident;
        for (int p : g.pages) group.pages.push_back(base + p);
        I.groups.push_back(std::move(group));
    }
    for (SdlAtlas::Page& page : atlas.pages) {
        PageSlot slot;
        slot.folder = atlas.folder;
        slot.group = groupBase + page.group;
        slot.failed = page.file.empty();  // a bad entry, logged with the index
        slot.page = std::move(page);
        I.pages.push_back(std::move(slot));
    }
    bool ok = atlas.ok;
    // Pages that came decoded (the resident ones) go to the blitter or the GPU now.
    for (std::size_t i = base; i < I.pages.size(); ++i) {
        PageSlot& slot = I.pages[i];
        if (slot.page.pixels.empty()) {
            slot.failed = slot.failed || I.groups[std::size_t(slot.group)].resident;  // logged with the index
            continue;
        }
        I.Install(slot);
        ok = ok && slot.loaded;
    }
    for (std::size_t g = std::size_t(groupBase); g < I.groups.size(); ++g) {
        GroupSlot& group = I.groups[g];
        group.loaded = std::all_of(group.pages.begin(), group.pages.end(), [&](int p) {
            return I.pages[std::size_t(p)].loaded || I.pages[std::size_t(p)].failed;
        });
    }
    for (const SdlAtlas::Picture& p : atlas.pictures) {
        const int page = base + p.page;
        if (I.pages[std::size_t(page)].failed) continue;  // logged with its page
        AtlasPicture& entry = I.pictures[p.name];
        if (entry.own) SDL_DestroyTexture(entry.own);
        entry = AtlasPicture{page, SDL_Rect{p.x, p.y, p.w, p.h}};
    }
    if (I.Software()) I.RegisterWithBlitter();
    return ok;
}

bool SdlRenderBackend::HasPicture(const std::string& name) const { return impl_->pictures.count(name) != 0; }

std::size_t SdlRenderBackend::loadedPageCount() const {
    return std::size_t(
        std::count_if(impl_->pages.begin(), impl_->pages.end(), [](const PageSlot& p) { return p.loaded; }));
}

void SdlRenderBackend::SetIdleDrawsBeforeRelease(int draws) { impl_->idleDraws = std::max(1, draws); }

void SdlRenderBackend::Draw(const DrawList& list, Color clear) {
    Impl& I = *impl_;
    const SdlLetterbox& box = I.letterbox;
    const SDL_Rect screen{int(std::lround(box.offsetX())), int(std::lround(box.offsetY())),
                          int(std::lround(box.screenWidth() * box.scale())),
                          int(std::lround(box.screenHeight() * box.scale()))};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(I.renderer, &outW, &outH);
    SDL_RenderSetClipRect(I.renderer, nullptr);
    I.SetBlending(false);  // a blended fill costs a multiply per pixel even when opaque
    if (screen.x > 0 || screen.y > 0 || screen.w < outW || screen.h < outH) {
        SDL_SetRenderDrawColor(I.renderer, 0, 0, 0, 255);  // the bars
        SDL_RenderClear(I.renderer);
    }
    SDL_RenderSetClipRect(I.renderer, &screen);
    I.screenClip = screen;
    I.sdlDirty = true;
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(I.renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(I.renderer, &screen);
    ++I.frame;
    I.Prepare(list);
    for (std::size_t i = 0; i < list.items().size(); ++i) I.DrawItemOf(list.items()[i], I.resolved[i]);
    I.DropIdlePainted();
    if (I.window)
        SDL_RenderPresent(I.renderer);
    else
        SDL_RenderFlush(I.renderer);
}

bool SdlRenderBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return false;
    rgba.assign(std::size_t(width) * height * 4, 0);
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool SdlRenderBackend::SavePng(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(w, h, rgba)) {
        Debug::Log(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return WriteRgbaPng(file, w, h, rgba);
}

std::size_t SdlRenderBackend::cachedTextCount() const { return impl_->texts.size(); }

namespace {

// Kept apart from every C++ object so that libpng's longjmp skips no destructor. An opaque
// picture (every frame) is written without its alpha, unfiltered at a quick level: a quarter
// of the time of the default filters and level, in a file of about the same size.
bool WritePngRows(FILE* out, int width, int height, const std::uint8_t* rgba, bool opaque) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (opaque) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 3);
    }
    png_write_info(png, info);
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows keep their fourth byte; the file drops it
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgba + std::size_t(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) return false;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        Debug::Log("screenshot: cannot write " + file.string());
        return false;
    }
    bool opaque = true;
    for (std::size_t i = 3; i < std::size_t(width) * height * 4 && opaque; i += 4) opaque = rgba[i] == 255;
    const bool ok = WritePngRows(out, width, height, rgba.data(), opaque);
    const bool closed = std::fclose(out) == 0;
    if (!ok || !closed) Debug::Log("screenshot: writing " + file.string() + " failed");
    return ok && closed;
}

}  // namespace kp
