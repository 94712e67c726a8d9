// render: the SDL2 backend. Draws the sorted draw list with an SDL renderer into a window
// (accelerated, else software) or into an offscreen RGBA surface (screenshots, tests), the
// game's screen scaled to fit and letterboxed, engine y up turned into SDL's y down.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlAtlas.h"
#include "engine/render/SdlLetterbox.h"

struct SDL_Window;

namespace kp {

class SdlRenderBackend final : public DrawBackend {
public:
    // Draws into `window` (not owned; it must outlive the backend). Null when SDL refuses.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, int screenWidth = 1280,
                                                       int screenHeight = 720);
    // Draws into a software surface, by default of exactly the screen's size; needs no display.
    static std::unique_ptr<SdlRenderBackend> Offscreen(int screenWidth = 1280, int screenHeight = 720,
                                                       int surfaceWidth = 0, int surfaceHeight = 0);
    ~SdlRenderBackend() override;

    // A group of atlas pages no draw has used for this many draws (10 s at 50 frames a second)
    // is released; resident groups stay.
    static constexpr int kIdleDrawsBeforeRelease = 500;

    // Reads atlas.json ({"pages":[{"file","width","height"}],"groups":[{"name","pages","resident"}],
    // "pictures":{name:{page,x,y,w,h}}}) and uploads its resident pages; the others are decoded
    // when a draw first uses one of their group's pictures, the whole group at once. False (and
    // a log line) when the index or a resident page cannot be read; pictures of pages that did
    // load stay usable.
    bool LoadAtlas(const std::filesystem::path& atlasJson);
    // Takes an atlas read elsewhere (SdlAtlas::Read may run on a worker thread); main thread.
    bool UseAtlas(SdlAtlas atlas);
    bool HasPicture(const std::string& name) const;
    // Atlas pages decoded now (in the blitter or on the GPU).
    std::size_t loadedPageCount() const;
    void SetIdleDrawsBeforeRelease(int draws);

    // Draws the list over `clear` and shows it (window) or keeps it for ReadPixels (offscreen).
    void Draw(const DrawList& list, Color clear) override;

    // Follows the window's current drawable size (call after a resize event).
    void UpdateWindowSize();
    const SdlLetterbox& letterbox() const;

    // The last drawn frame, RGBA, rows top to bottom, letterbox bars included.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const;
    // The last drawn frame as a PNG file; false (and a log line) on failure.
    bool SavePng(const std::filesystem::path& file) const;
    // Cached text pictures (one per string and size); the cache is dropped when it grows past its cap.
    std::size_t cachedTextCount() const;

private:
    struct Impl;
    explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Writes RGBA pixels (rows top to bottom) as a PNG file.
bool WriteRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace kp
