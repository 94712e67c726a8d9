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

    // Saving while the child goes on: the drawing is kept unsaved in memory at once, its PNG is
    // made on a worker, and Pump writes the file once the PNG is ready, so that no frame waits
    // for the encoding. Saved drawings leave the unsaved list; failed ones stay in it.
    // With a thumbnail size, the worker shrinks the drawing for the gallery too.
    static void SaveLater(const PixelImage& picture, const std::string& name, int thumbWidth = 0, int thumbHeight = 0);
    static constexpr int kPumpsBeforeWriting = 5;
    struct Written {
        int saved = 0, failed = 0;
    };
    // Writes the PNGs started kPumpsBeforeWriting pumps ago (waiting for the worker if it is
    // not done yet); with `wait`, every one (a scene that goes away leaves nothing behind).
    static Written Pump(bool wait = false);
    static bool Saving(const std::string& name);
    // Lets go of the thumbnails and the last saved drawing kept to spare reading files again
    // (the unsaved drawings stay).
    static void ForgetCopies();
    // The drawing of that name when it reads as a PNG of exactly width x height; null, with a
    // log line, when it is missing, damaged or of another size.
    static std::shared_ptr<PixelImage> Load(const std::string& name, int width, int height);
    // The drawing shrunk to width x height (an average of the pixels each covers), kept for the
    // run by name; null when the drawing does not load.
    static std::shared_ptr<PixelImage> Thumbnail(const std::string& name, int drawingWidth, int drawingHeight,
                                                 int width, int height);
    static std::shared_ptr<PixelImage> Shrink(const PixelImage& picture, int width, int height);
    // The thumbnail of an unsaved drawing: the one made while saving it, else shrunk now.
    static std::shared_ptr<PixelImage> UnsavedThumbnail(const Unsaved& drawing, int width, int height);

private:
    static RunStatic<std::map<std::string, std::shared_ptr<PixelImage>>> thumbnails_;
    static RunStatic<Unsaved> lastSaved_;  // the drawing saved last, as it was saved
    struct Job;
    static RunStatic<std::vector<std::shared_ptr<Job>>> jobs_;
    static bool Write(const std::string& png, const std::string& name, const std::shared_ptr<PixelImage>& pixels);
};

}  // namespace kp::paint
