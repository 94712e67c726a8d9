#include "engine/render/SdlTextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace kp {
namespace {

// The backend's font and its size rule (a line of DejaVu Sans is about 1.16 times its points),
// opened once per size and face and closed when the program ends; the bold face falls back to
// the regular one, as the backend's does.
class Fonts {
public:
    ~Fonts() {
        for (auto& [pixels, font] : fonts_) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }
    TTF_Font* For(int pixels, bool bold) {
        if (auto it = fonts_.find({pixels, bold}); it != fonts_.end()) return it->second;
        if (!started_ && !(started_ = TTF_Init() == 0)) return nullptr;
        const int points = std::max(1, int(std::lround(pixels / 1.164f)));
        TTF_Font* font = nullptr;
        if (bold)
            for (const char* file : kBoldFontFiles)
                if ((font = TTF_OpenFont(file, points))) break;
        if (!font)
            for (const char* file : kFontFiles)
                if ((font = TTF_OpenFont(file, points))) break;
        if (font) fonts_[{pixels, bold}] = font;
        return font;
    }

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool started_ = false;  // TTF_Init counts: each start is matched by one TTF_Quit
};

TTF_Font* FontFor(int pixels, bool bold) {
    static Fonts fonts;
    return fonts.For(pixels, bold);
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

std::optional<TextExtent> MeasureWrappedText(const std::string& text, float pixels, float wrapWidth, bool bold) {
    TTF_Font* font = FontFor(std::clamp(int(std::lround(pixels)), 4, 512), bold);
    if (!font) return std::nullopt;
    TextExtent out;
    int lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        // Words go on a line while they fit, as the wrapped rendering does.
        std::istringstream words(paragraph);
        std::string line;
        ++lines;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && float(WidthOf(font, longer)) > wrapWidth) {
                out.width = std::max(out.width, float(WidthOf(font, line)));
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            out.wordBroken |= float(WidthOf(font, word)) > wrapWidth;
        }
        out.width = std::max(out.width, float(WidthOf(font, line)));
    }
    out.height = float(lines * TTF_FontLineSkip(font));
    return out;
}

}  // namespace kp
