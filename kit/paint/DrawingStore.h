// paint: the child's drawings kept as PNG files in the data folder ("drawings/drawing_0007.png"),
// their gallery thumbnails, and the one drawing that could not be saved, kept in memory for
// the rest of the run so that nothing drawn is lost.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RunStatic.h"
#include "engine/render/PixelImage.h"

namespace kp::paint {

class DrawingStore {
public:
    static constexpr const char* kFolder = "drawings";

    // A drawing whose save failed: its name and its pixels.
    struct Unsaved {
        std::string name;
        std::shared_ptr<PixelImage> pixels;
    };
    // The drawings that could not be saved, newest last.
    static RunStatic<std::vector<Unsaved>> unsaved;
    static const Unsaved* FindUnsaved(const std::string& name);
    // Keeps (or replaces) the unsaved copy of `name`.
    static void KeepUnsaved(const std::string& name, const PixelImage& pixels);
    static void ForgetUnsaved(const std::string& name);
    // Tries each unsaved drawing again (the disk may have room now); the ones saved are forgotten.
    static void RetryUnsaved();

    // The saved drawings, newest first (by their number; other files of the folder are not ours).
    static std::vector<std::string> Saved();
    // The name after the newest saved (or unsaved) drawing.
    static std::string NextName();
    // Writes the picture as PNG; false (logged) when it cannot be made or written.
    static bool Save(const PixelImage& picture, const std::string& name);
    // The drawing of that name when it reads as a PNG of exactly width x height; null, with a
    // log line, when it is missing, damaged or of another size.
    static std::shared_ptr<PixelImage> Load(const std::string& name, int width, int height);
    // The drawing shrunk to width x height (an average of the pixels each covers), kept for the
    // run by name; null when the drawing does not load.
    static std::shared_ptr<PixelImage> Thumbnail(const std::string& name, int drawingWidth, int drawingHeight,
                                                 int width, int height);
    static std::shared_ptr<PixelImage> Shrink(const PixelImage& picture, int width, int height);

private:
    static RunStatic<std::map<std::string, std::shared_ptr<PixelImage>>> thumbnails_;
};

}  // namespace kp::paint
