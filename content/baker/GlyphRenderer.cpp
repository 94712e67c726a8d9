/*
 * Turns emoji and short texts into trimmed pictures through SDL_ttf. The constructor checks the
 * font files, starts the library and opens the emoji font; label fonts are opened when a size is
 * first needed and then kept. Rendered surfaces pass through FromSurface into an Image and then
 * lose their transparent border. A single mutex shared by all renderers guards the opening and
 * closing of fonts.
 */
#include "content/baker/GlyphRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace kp::bake {
namespace {

// Decodes UTF-8 that is taken to be well formed; the lead byte gives the length. For E2 9D A4 the
// value grows from 2 to 0x9D to 0x2764. A sequence cut off by the end of the string yields what
// its bytes give so far.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + std::size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Variation selectors and joiners are shaping hints, not glyphs of their own.
bool IsHint(char32_t cp) { return cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D; }

// Takes over the surface and frees it on every path. A null surface, as a failed render returns,
// becomes an empty image.
Image FromSurface(SDL_Surface* surface) {
    if (!surface) return Image();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return Image();
    SDL_LockSurface(rgba);
    // Rows may be padded, so the surface's own pitch is passed on instead of four times the width.
    Image image = Image::FromRgba8(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Image Trimmed(const Image& image) {
    Rect r = image.OpaqueBounds();
    return r.w > 0 ? image.Cropped(r) : Image();
}

void Require(const std::string& path, const char* what, const char* package) {
    if (!std::filesystem::exists(path))
        throw std::runtime_error(std::string("missing ") + what + " " + path + " (install the Debian package " +
                                 package + ")");
}

// SDL_ttf's one FreeType library: opening and closing faces (and the library) take this lock.
std::mutex& FaceMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

struct GlyphRenderer::Fonts {
    TTF_Font* emoji = nullptr;
    std::string labelPath;
    std::map<int, TTF_Font*> labels;  // by point size

    // The fonts must be closed before TTF_Quit. SDL_ttf counts its TTF_Init calls, so this undoes
    // only this renderer's own and leaves the others working.
    ~Fonts() {
        std::lock_guard lock(FaceMutex());
        for (auto& entry : labels) TTF_CloseFont(entry.second);
        if (emoji) TTF_CloseFont(emoji);
        TTF_Quit();
    }

    // Looks the size up without the lock, since the map belongs to one renderer. The map owns the
    // font returned, so callers must not close it.
    TTF_Font* LabelFont(int points) {
        auto it = labels.find(points);
        if (it != labels.end()) return it->second;
        std::lock_guard lock(FaceMutex());
        TTF_Font* font = TTF_OpenFont(labelPath.c_str(), points);
        if (!font) throw std::runtime_error("cannot open label font " + labelPath + ": " + TTF_GetError());
        labels[points] = font;
        return font;
    }
};

GlyphRenderer::GlyphRenderer(const FontPaths& paths) {
    Require(paths.emoji, "colour emoji font", "fonts-noto-color-emoji");
    Require(paths.label, "label font", "fonts-dejavu-core");
    std::lock_guard lock(FaceMutex());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // Made only after TTF_Init succeeded, because its destructor calls TTF_Quit. If a later step
    // throws, the lock is released before this member is destroyed, so the destructor can take it
    // again.
    fonts_ = std::make_unique<Fonts>();
    fonts_->labelPath = paths.label;
    // The bitmap emoji font has one strike; any size asks for that one.
    fonts_->emoji = TTF_OpenFont(paths.emoji.c_str(), 109);
    if (!fonts_->emoji) throw std::runtime_error("cannot open emoji font " + paths.emoji + ": " + TTF_GetError());
}

// Defined here, where Fonts is a complete type, as unique_ptr needs for deleting it.
GlyphRenderer::~GlyphRenderer() = default;

bool GlyphRenderer::HasEmoji(const std::string& utf8) {
    for (char32_t cp : CodePoints(utf8))
        if (!IsHint(cp) && !TTF_GlyphIsProvided32(fonts_->emoji, Uint32(cp))) return false;
    return true;
}

Image GlyphRenderer::Emoji(const std::string& utf8) {
    if (!HasEmoji(utf8)) return Image();
    SDL_Color white{255, 255, 255, 255};
    return Trimmed(FromSurface(TTF_RenderUTF8_Blended(fonts_->emoji, utf8.c_str(), white)));
}

Image GlyphRenderer::Label(const std::string& utf8, int maxWidth, int maxHeight, Colour colour) {
    // Cap height of DejaVu Sans Bold is about 0.73 of the point size; start there and shrink to fit.
    int points = std::max(6, int(float(maxHeight) / 0.73f));
    // Shrinks by a tenth per round: a height of 100 starts at 136 points, then tries 122 and 109.
    // The floor of 6 ends the loop.
    for (;; points = std::max(6, int(float(points) * 0.9f))) {
        TTF_Font* font = fonts_->LabelFont(points);
        int rim = std::max(1, points / 14);
        TTF_SetFontOutline(font, rim);
        Image back = FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{40, 30, 60, 255}));
        // The outline is a setting of the cached font, so it must be cleared before the front is
        // drawn.
        TTF_SetFontOutline(font, 0);
        Image front =
            FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a}));
        // The outlined text is larger by the rim on each side, so the front goes in by that much
        // to sit centred.
        back.DrawOver(front, rim, rim);
        Image trimmed = Trimmed(back);
        bool fits = trimmed.Width() <= maxWidth && trimmed.Height() <= maxHeight;
        // The size tested includes the rim. At 6 points the label is returned even if it is still
        // too large.
        if (fits || points == 6) return trimmed;
    }
}

}  // namespace kp::bake
