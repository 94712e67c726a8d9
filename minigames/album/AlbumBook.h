// album: the album's pages. The front page holds the painting button, the gallery of the
// newest drawings and the three tracing books (letters, digits, shapes); a book's page shows
// its pictures with the stars earned on each. It opens the painting screen (with its
// Game_draw) and the tracing screen, and the back key goes back a page at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "kit/paint/DrawingStore.h"

namespace kp {

class AudioSource;
class Image;
class RawImage;

namespace paint {
class DrawingGallery;
class PaintPanel;
}  // namespace paint

class AlbumBook : public Behaviour {
    KP_CLASS(AlbumBook)
public:
    static constexpr const char* kTraceScene = "Game";

    Ref<GameObject> front;               // the front page
    std::vector<Ref<GameObject>> books;  // a page per book
    std::vector<int> bookOf;             // the book of each picture
    std::vector<std::string> paths;      // each picture's strokes (for its thumbnail)
    std::vector<Ref<RawImage>> thumbs;   // each picture's thumbnail
    // The row of stars under each picture, in picture order: kStarRows followed by 0 to 3.
    static constexpr const char* kStarRows = "album_stars_";
    std::vector<Ref<Image>> starRows;
    std::vector<std::uint32_t> colours;  // a traced picture's thumbnail colour, by picture
    int thumbSize = 110;
    Ref<paint::DrawingGallery> gallery;
    Ref<paint::PaintPanel> panel;
    Ref<GameObject> paintScreen;
    Ref<GameObject> saveFailed;
    Ref<AudioSource> audio;
    ClipPtr pageClip, savedClip, failedClip;

    void Open_book(int book);
    void Front_page();
    void New_painting();
    void Open_painting(int slot);
    // Opens the tracing screen on picture `picture`.
    void Trace(int picture);
    void Close_save_failed();
    // The painting screen's back button: the drawing is kept and the album shows again.
    void Leave_painting();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPage(int page);  // 0 the front, 1.. a book
    void OpenPaint();
    void RefreshBook(int book);
    void DrawThumbnail(int picture, bool traced);
    void DrawSomeThumbnails();
    void Play(const ClipPtr& clip);
    // Says how the drawings being saved went: a picture when one failed.
    void Report(const paint::DrawingStore::Written& written);

    static constexpr int kThumbnailsPerFrame = 2;
    int page_ = 0;
    std::vector<std::pair<int, bool>> toDraw_;  // pictures of the open book still to draw, traced or not
    std::size_t next_ = 0;
};

}  // namespace kp
