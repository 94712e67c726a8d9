#include "minigames/album/AlbumBook.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "kit/paint/DrawingGallery.h"
#include "kit/paint/DrawingStore.h"
#include "kit/paint/PaintPanel.h"
#include "kit/paint/PicturePixels.h"
#include "kit/paint/StickerController.h"
#include "kit/trace/TraceArt.h"
#include "minigames/album/Album.h"
#include "minigames/album/Album_stars.h"
#include "minigames/album/Game_draw.h"
#include "minigames/album/TraceGame.h"

namespace kp {
namespace {

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

bool Up(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

const ClassInfo& AlbumBook::StaticClass() {
    using A = AlbumBook;
    static const ClassInfo info("AlbumBook", {
                                                 KP_OP(A, Open_book),
                                                 KP_OP(A, Front_page),
                                                 KP_OP(A, New_painting),
                                                 KP_OP(A, Open_painting),
                                                 KP_OP(A, Trace),
                                                 KP_OP(A, Close_save_failed),
                                                 KP_OP(A, Leave_painting),
                                             });
    return info;
}

void AlbumBook::Play(const ClipPtr& clip) {
    if (AudioSource* source = audio.get(); source && clip) source->PlayOneShot(clip);
}

void AlbumBook::Start() {
    // The stickers' pixels are read while the album opens, not when the child picks them up.
    if (paint::PaintPanel* p = panel.get())
        if (paint::StickerController* s = p->stickers.get()) paint::PicturePixels::Preload(s->pictures);
    // Back from the tracing screen the album opens on the book it came from; from the menu
    // ("album" is 0 once the album is left) on its front page.
    const int stored = Prefs::GetInt(Album::kKey);
    if (stored < 0 || stored > int(books.size()))
        Debug::Log("AlbumBook: no page " + std::to_string(stored) + "; the front page opens");
    ShowPage(stored >= 0 && stored <= int(books.size()) ? stored : 0);
}

void AlbumBook::ShowPage(int page) {
    page_ = page;
    SetShown(front, page == 0);
    for (std::size_t i = 0; i < books.size(); ++i) SetShown(books[i], int(i) + 1 == page);
    if (page > 0) RefreshBook(page - 1);
}

void AlbumBook::RefreshBook(int book) {
    const Album_stars record = Album_stars::Load();
    toDraw_.clear();
    next_ = 0;
    for (std::size_t i = 0; i < bookOf.size(); ++i) {
        RawImage* thumb = i < thumbs.size() ? thumbs[i].get() : nullptr;
        if (bookOf[i] != book) {
            // Only the open book keeps its thumbnails.
            if (thumb) thumb->texture = nullptr;
            continue;
        }
        const int earned = record.Of(int(i));
        if (Image* row = i < starRows.size() ? starRows[i].get() : nullptr)
            row->sprite = std::string(kStarRows) + std::to_string(earned);
        if (thumb && !thumb->texture) toDraw_.push_back({int(i), earned > 0});
    }
}

void AlbumBook::DrawSomeThumbnails() {
    // A few a frame, in the page's order, so that turning to a page never stalls a frame.
    for (int n = 0; n < kThumbnailsPerFrame && next_ < toDraw_.size(); ++n, ++next_)
        DrawThumbnail(toDraw_[next_].first, toDraw_[next_].second);
    if (next_ >= toDraw_.size()) toDraw_.clear(), next_ = 0;
}

void AlbumBook::DrawThumbnail(int picture, bool traced) {
    const std::size_t i = std::size_t(picture);
    RawImage* thumb = i < thumbs.size() ? thumbs[i].get() : nullptr;
    if (!thumb || i >= paths.size()) return;
    // A traced picture shows in its colour; stars are only earned by tracing it.
    std::optional<std::uint32_t> colour;
    if (traced && i < colours.size()) colour = colours[i];
    const float size = float(thumbSize);
    const auto strokes = trace::ParsePath(paths[i], size * 0.9f, {size * 0.05f, size * 0.05f});
    trace::TraceLook look;
    look.band = size * 0.1f;
    look.outline = 1.5f;
    thumb->texture = trace::Thumbnail(strokes, thumbSize, thumbSize, look, colour);
}

void AlbumBook::Open_book(int book) {
    if (book < 0 || std::size_t(book) >= books.size()) {
        Debug::Log("AlbumBook: there is no book " + std::to_string(book));
        return;
    }
    Prefs::SetInt(Album::kKey, book + 1);
    ShowPage(book + 1);
    Play(pageClip);
}

void AlbumBook::Front_page() {
    Prefs::SetInt(Album::kKey, 0);
    ShowPage(0);
    Play(pageClip);
}

void AlbumBook::OpenPaint() {
    GameObject* screen = paintScreen.get();
    if (!screen) {
        Debug::Log("AlbumBook: no painting screen");
        return;
    }
    if (!screen->GetComponent<Game_draw>()) screen->AddComponent<Game_draw>();
    if (Album* album = Album::Instance.get().get(); album && album->scene) album->scene->SetActive(false);
    screen->SetActive(true);
    Play(pageClip);
}

void AlbumBook::New_painting() {
    if (paint::PaintPanel* p = panel.get()) p->New_drawing();
    OpenPaint();
}

void AlbumBook::Open_painting(int slot) {
    paint::DrawingGallery* g = gallery.get();
    const std::string name = g ? g->NameAt(slot) : std::string();
    if (name.empty()) return;
    if (paint::PaintPanel* p = panel.get()) p->Open_drawing(name);
    OpenPaint();
}

void AlbumBook::Leave_painting() {
    if (paint::PaintPanel* p = panel.get()) p->Leave();
    if (Game_draw* d = Game_draw::Instance.get().get())
        d->Back();
    else if (Album* album = Album::Instance.get().get(); album && album->scene)
        album->scene->SetActive(true);
}

void AlbumBook::Trace(int picture) {
    if (picture < 0 || std::size_t(picture) >= bookOf.size()) {
        Debug::Log("AlbumBook: there is no picture " + std::to_string(picture));
        return;
    }
    TraceGame::picture = picture;
    Prefs::SetInt(Album::kKey, bookOf[std::size_t(picture)] + 1);
    gameObject()->world().scenes().LoadScene(kTraceScene);
}

void AlbumBook::Close_save_failed() { SetShown(saveFailed, false); }

void AlbumBook::OnDestroy() {
    // Leaving the album for another scene finishes the drawings still being saved, and lets go
    // of what only the album draws (the stickers' pixels, the drawings kept for the gallery).
    paint::DrawingStore::Pump(/*wait=*/true);
    paint::DrawingStore::ForgetCopies();
    paint::PicturePixels::Forget();
}

void AlbumBook::Report(const paint::DrawingStore::Written& written) {
    if (written.saved == 0 && written.failed == 0) return;
    if (written.failed > 0) {
        SetShown(saveFailed, true);
        Play(failedClip);
    } else {
        Play(savedClip);
    }
    if (paint::DrawingGallery* g = gallery.get(); g && g->gameObject()->activeInHierarchy()) g->Refresh();
}

void AlbumBook::Update() {
    Report(paint::DrawingStore::Pump());
    DrawSomeThumbnails();
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // The back key goes back one step: painting to the album, a book to the front page, the
    // front page to the menu. While the menu shows, the album hears nothing.
    Album* album = Album::Instance.get().get();
    if (Up(paintScreen)) {
        Leave_painting();
    } else if (Up(saveFailed)) {
        Close_save_failed();
    } else if (album && Up(album->scene)) {
        if (page_ > 0)
            Front_page();
        else
            album->Back_menu();
    }
}

}  // namespace kp
