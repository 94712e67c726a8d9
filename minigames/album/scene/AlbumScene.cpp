/*
 * Builds the album and tracing scenes in code: it creates the objects, adds the components, and
 * binds buttons to operations by name. BuildAlbum and BuildGame both read the list through
 * Pictures, so a picture's index means the same in either scene and in the stored stars.
 * PaintBoard and ToolColumn are shared by the painting screen and the tracing board; the functions
 * around them fill in the references that AlbumBook, TraceGame and GameManagerDemo work with. The
 * constants at the top fix the layout, and several arrays there must keep matching lengths and
 * order.
 */
#include "minigames/album/scene/AlbumScene.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "engine/storage/RecordFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "kit/ContentList.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "kit/paint/DrawingGallery.h"
#include "kit/paint/PaintPanel.h"
#include "kit/paint/PaintSurface.h"
#include "kit/paint/StickerController.h"
#include "kit/trace/TraceBoard.h"
#include "minigames/album/Album.h"
#include "minigames/album/AlbumBook.h"
#include "minigames/album/GameManagerDemo.h"
#include "minigames/album/StickerClicked.h"
#include "minigames/album/TraceGame.h"
#include "minigames/album/TraceScreenEvent.h"
#include "minigames/album/pictures.json.h"

namespace kp::albumscene {
namespace {

using kit::Element;
using kit::ImageElement;
using kit::Pressable;

constexpr Vector2 kScreen{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
// Positions are offsets from the middle of the parent, with y growing upwards, so this one is
// towards the top left.
constexpr Vector2 kBackAt{-570, 300};
constexpr Color kAlbumPaper{1.f, 0.953f, 0.878f, 1.f};
constexpr Color kPaintSky{0.702f, 0.898f, 0.988f, 1.f};
constexpr Color kTraceGreen{0.91f, 0.961f, 0.914f, 1.f};
constexpr Vector2 kBackSize{100, 100};

// ---- the album's pages
constexpr Vector2 kPaintButtonAt{-400, 95};
constexpr float kPaintButton = 280.f;
constexpr std::array<Vector2, 3> kBookAt{{{-40, 95}, {220, 95}, {480, 95}}};
constexpr float kBookButton = 220.f;
// The place in this array is the book number used in pictures.json. A fourth book needs an entry
// here, one in kBookAt, a longer `placed` in BuildPages and a wider range check in Pictures.
constexpr std::array<const char*, 3> kBookPictures{"album_book_letters", "album_book_digits", "album_book_shapes"};
// The gallery: the newest drawings, a frame each.
constexpr std::array<Vector2, 4> kGalleryAt{{{-420, -215}, {-150, -215}, {120, -215}, {390, -215}}};
constexpr Vector2 kFrameSize{220, 150};
// Four fifths of kFrameSize each way, which leaves 22 units of the frame showing at the sides and
// 15 above and below.
constexpr int kThumbWidth = 176, kThumbHeight = 120;
// The top right corner of the frame: the mark reaches 90 + 28 = 118 across and 55 + 28 = 83 up, 8
// units past the frame's edges at 110 and 75.
constexpr Vector2 kUnsavedAt{90, 55};
constexpr float kUnsavedSize = 56.f;
// A book's page: a grid of tiles, each a picture to trace with the stars earned under it.
constexpr int kTraceThumb = 110;
constexpr float kTile = 124.f;
// A cell has to hold the tile, a gap of 4 and the star row: 124 + 4 + 34 = 162 of the 168 units
// down. Across, tiles of 124 stand 2 units apart. A larger tile or star row needs a larger cell,
// or neighbours overlap.
constexpr float kCellX = 126.f, kCellY = 168.f;
constexpr int kColumns = 9;
constexpr float kGridTop = 175.f;
constexpr Vector2 kStarRow{110, 34};

// ---- the painting screen
constexpr int kCanvasWidth = 900, kCanvasHeight = 600;
// The canvas fills the space between the tools: it spans -450 to 450 across and -345 to 255 up.
// The inner tool column ends at -500 + 43 = -457 and the top row at 305 - 43 = 262, so 7 units
// stay free on either side. Moving or enlarging the canvas uses up that margin.
constexpr Vector2 kCanvasAt{0, -45};
constexpr float kTool = 86.f;
// Wider than a tool button by 10, so the ring stands out 5 units around it.
constexpr float kMark = 96.f;
constexpr float kToolColumnA = -593.f, kToolColumnB = -500.f;
constexpr float kColourColumnA = 500.f, kColourColumnB = 593.f;
constexpr float kTopRow = 305.f;
constexpr float kLeaveX = -585.f;
// The painting screen puts its three brush sizes in the first rows of column B, and the tracing
// screen puts undo and redo there, so a change here moves those too.
constexpr std::array<float, 4> kToolRows{190, 95, 0, -95};
// Two columns of six rows give exactly the 12 places that kPalette needs; a thirteenth colour
// would read past the end of this array.
constexpr std::array<float, 6> kColourRows{200, 100, 0, -100, -200, -300};
constexpr std::array<float, 3> kBrushSizes{7.f, 16.f, 34.f};  // radii, pixels
struct PaletteColour {
    std::uint8_t r, g, b;
};
// The order matters: a colour's index is the argument of its button, the place of its mark and the
// number in its picture's name, album_colour_0 to album_colour_11. Reordering the colours without
// the pictures would make a button paint a different colour from the one it shows.
constexpr std::array<PaletteColour, 12> kPalette{{
    {229, 57, 53},
    {251, 140, 0},
    {253, 216, 53},
    {124, 179, 66},
    {46, 125, 50},
    {0, 172, 193},
    {30, 136, 229},
    {142, 36, 170},
    {236, 64, 122},
    {109, 76, 65},
    {255, 204, 128},
    {33, 33, 33},
}};
// Each name stands for two pictures, the button's (album_sticker_cat) and the larger one
// (album_sticker_cat_big); both must exist for a name added here.
constexpr std::array<const char*, 8> kStickers{"cat", "dog", "star", "heart", "flower", "sun", "car", "butterfly"};
constexpr float kStickerButton = 80.f;
// A new sticker comes out at the size its larger picture is baked at (so it is not resampled);
// past 128 KB of pixels, the picture is given back to the system as soon as the album goes.
constexpr float kStickerPlaced = 182.f;
constexpr float kStickerStep = 92.f;
// The eight buttons run from -262 to -262 + 7 * 92 = 382, so with their half width of 40 they
// cover -302 to 422. That fits between redo, which ends at -342, and clear, which begins at 550.
// One more sticker would reach 514, two more would run into clear.
constexpr float kStickerFirstX = -262.f;

// ---- the tracing screen
constexpr int kBoardSize = 600;
constexpr Vector2 kBoardAt{0, -40};
constexpr float kPictureSize = 520.f;  // the 100 box of a picture on the board
constexpr float kMarker = 72.f;
constexpr Vector2 kCardSize{520, 360};
constexpr float kWinStar = 96.f;
// Above and below the trophy card (its middle at 40, 440 high), so that nothing covers the cup.
constexpr float kWinStarsY = 310.f;
// Low enough to stay under the trophy card, whose lower edge is at 40 - 220 = -180: the tallest
// buttons, 130 high, reach up to -190.
constexpr float kWinButtonsY = -255.f;

// ---- the clips (the kit's own effects, and the album's spoken names)
constexpr const char* kPick = "click";
constexpr const char* kFill = "pop";
constexpr const char* kUndo = "whoosh";
constexpr const char* kClear = "whoosh";
constexpr const char* kNope = "album_nope";
constexpr const char* kSaved = "twinkle";
constexpr const char* kStickerPlace = "pop";
constexpr const char* kStickerStamp = "click";
constexpr const char* kPage = "whoosh";
constexpr const char* kStroke = "album_stroke";
constexpr const char* kTraced = "success";
constexpr const char* kOff = "album_nope";
constexpr const char* kCheer = "say_well_done";

// One entry of pictures.json as read, before it is checked. The book starts at -1, outside the
// range Pictures accepts, so an entry that sets no book counts as broken instead of landing in
// book 0.
struct PictureRecord {
    std::string name, sound, colour, path;
    int book = -1;
    void Fields(RecordFields& f) {
        f.Field("name", name);
        f.Field("book", book);
        f.Field("sound", sound);
        f.Field("colour", colour);
        f.Field("path", path);
    }
};

// "#RRGGBB" as a colour; a grey for anything else.
std::uint32_t HexColour(const std::string& text) {
    constexpr std::uint32_t kGrey = Argb(158, 158, 158);
    // The length must be exactly seven, so a short form such as "#FFF" or one with an alpha part
    // comes out grey.
    if (text.size() != 7 || text[0] != '#') return kGrey;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // One bad character rejects the whole text; skipping it would shift the digits after it
        // into the wrong channel.
        if (digit < 0) return kGrey;
        value = value * 16 + std::uint32_t(digit);
    }
    // Each cast keeps the low eight bits of the shifted value: "#1E88E5" gives 30, 136 and 229.
    return Argb(std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value));
}

Image* PictureOf(GameObject* g) { return g->GetComponent<Image>(); }

// A picture that lets presses through to what lies under it.
GameObject* Decoration(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                       Vector2 size) {
    GameObject* g = ImageElement(w, name, parent, sprite, at, size);
    PictureOf(g)->raycastTarget = false;
    return g;
}

// A full-screen box of one colour: a background that needs no picture in the atlas.
GameObject* Background(World& w, Transform* parent, Color colour) {
    GameObject* g = Element(w, "background", parent, {0, 0}, kScreen);
    auto* image = g->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    return g;
}

// `presses` decides whether the picture takes touches itself. It is true for the drawing canvas;
// the line art and the thumbnails pass false, so that the canvas or the button beneath them gets
// the press.
RawImage* RawElement(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size, bool presses) {
    GameObject* g = Element(w, name, parent, at, size);
    auto* image = g->AddComponent<RawImage>();
    image->raycastTarget = presses;
    return image;
}

// The highlight ring over a chosen tool; hidden until the panel marks it.
Ref<GameObject> Mark(World& w, GameObject* button) {
    GameObject* mark = Decoration(w, "mark", button->transform(), "album_mark", {0, 0}, {kMark, kMark});
    mark->SetActive(false);
    return Ref<GameObject>(mark);
}

// The painting toolkit's panel, its canvas element and the marks, the palette on the right.
// `parent` holds the buttons; the panel's own object is the canvas's frame.
paint::PaintPanel* PaintBoard(World& w, GameObject* parent, const std::string& name, int width, int height,
                              Vector2 at) {
    // The frame is given the drawing's own size, so one layout unit is one drawing pixel and the
    // canvas and line art inside it need no scale.
    GameObject* frame = Element(w, name, parent->transform(), at, {float(width), float(height)});
    auto* panel = frame->AddComponent<paint::PaintPanel>();
    panel->width = width;
    panel->height = height;
    for (const PaletteColour& c : kPalette) panel->palette.push_back(Argb(c.r, c.g, c.b));
    panel->brushSizes.assign(kBrushSizes.begin(), kBrushSizes.end());
    RawImage* canvas = RawElement(w, "canvas", frame->transform(), {0, 0}, {float(width), float(height)}, true);
    // The surface goes on the canvas's own object because that is the one taking presses; it
    // reaches the panel on the frame through this reference.
    canvas->gameObject()->AddComponent<paint::PaintSurface>()->panel = Ref<paint::PaintPanel>(panel);
    panel->canvasImage = Ref<RawImage>(canvas);
    panel->lineArt =
        Ref<RawImage>(RawElement(w, "lineArt", frame->transform(), {0, 0}, {float(width), float(height)}, false));
    panel->audio = kit::QuietSource(w.CreateObject("audio", frame->transform()));
    panel->pickClip = kit::BakedClip(kPick);
    panel->fillClip = kit::BakedClip(kFill);
    panel->undoClip = kit::BakedClip(kUndo);
    panel->clearClip = kit::BakedClip(kClear);
    panel->nopeClip = kit::BakedClip(kNope);
    GameObject* target = frame;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        // Colours fill the two columns in pairs: an even index goes to column A, an odd one to B,
        // and i / 2 is the row. Colour 7 lands in column B, row 3, at {593, -100}.
        const Vector2 place{i % 2 == 0 ? kColourColumnA : kColourColumnB, kColourRows[i / 2]};
        GameObject* b =
            Pressable(w, "Colour" + std::to_string(i), parent->transform(), "album_colour_" + std::to_string(i), place,
                      {kTool, kTool}, target, "Colour", {int(i)});
        // Added in palette order, so that mark i belongs to colour i.
        panel->colourMarks.push_back(Mark(w, b));
    }
    return panel;
}

// A button for ToolColumn: its object's name, its sprite, and the operation it calls on the
// panel's object.
struct ToolButton {
    const char* name;
    const char* picture;
    const char* operation;
};

// A column of tool buttons that the panel marks by its Tool order (brush, rainbow, eraser, fill).
void ToolColumn(World& w, GameObject* parent, paint::PaintPanel& panel, const std::vector<ToolButton>& tools, float x) {
    // Tools past the fourth are left out without a message, since kToolRows has no row for them.
    for (std::size_t i = 0; i < tools.size() && i < kToolRows.size(); ++i) {
        GameObject* b = Pressable(w, tools[i].name, parent->transform(), tools[i].picture, {x, kToolRows[i]},
                                  {kTool, kTool}, panel.gameObject(), tools[i].operation);
        panel.toolMarks.push_back(Mark(w, b));
    }
}

// ---- the album scene

void BuildPages(World& w, GameObject* scene, Album& album, AlbumBook& book, const std::vector<TracePicture>& pictures) {
    GameObject* holder = album.gameObject();
    Background(w, scene->transform(), kAlbumPaper);
    GameObject* front = Element(w, "front", scene->transform(), {0, 0}, kScreen);
    book.front = front;
    Pressable(w, "Btn_back", scene->transform(), "button_back", kBackAt, kBackSize, holder, "Back_menu");
    Pressable(w, "Btn_paint", front->transform(), "album_button_paint", kPaintButtonAt, {kPaintButton, kPaintButton},
              holder, "New_painting");
    // The argument counts books from 0; AlbumBook::Open_book turns it into page b + 1, because
    // page 0 is the front.
    for (std::size_t b = 0; b < kBookAt.size(); ++b)
        Pressable(w, "Btn_book" + std::to_string(b), front->transform(), kBookPictures[b], kBookAt[b],
                  {kBookButton, kBookButton}, holder, "Open_book", {int(b)});

    GameObject* galleryRow = Element(w, "gallery", front->transform(), {0, 0}, kScreen);
    auto* gallery = galleryRow->AddComponent<paint::DrawingGallery>();
    // The size comes from the same constants as the painting panel's, and so does the thumbnail
    // size below. Changing it for one of the two alone would leave them disagreeing about the
    // drawings they share.
    gallery->drawingWidth = kCanvasWidth;
    gallery->drawingHeight = kCanvasHeight;
    gallery->thumbWidth = kThumbWidth;
    gallery->thumbHeight = kThumbHeight;
    for (std::size_t i = 0; i < kGalleryAt.size(); ++i) {
        const std::string n = std::to_string(i);
        // The slot number is what Open_painting asks the gallery a name for, so slots, thumbs and
        // unsavedMarks are filled together and share one index. A slot with no name behind it
        // ignores the press.
        GameObject* slot = Pressable(w, "Drawing" + n, galleryRow->transform(), "album_frame", kGalleryAt[i],
                                     kFrameSize, holder, "Open_painting", {int(i)});
        gallery->slots.emplace_back(slot);
        gallery->thumbs.emplace_back(
            RawElement(w, "thumb" + n, slot->transform(), {0, 0}, {float(kThumbWidth), float(kThumbHeight)}, false));
        GameObject* mark =
            Decoration(w, "unsaved" + n, slot->transform(), "album_unsaved", kUnsavedAt, {kUnsavedSize, kUnsavedSize});
        gallery->unsavedMarks.emplace_back(mark);
    }
    book.gallery = Ref<paint::DrawingGallery>(gallery);

    // The books' pages: the pictures of each, in the list's order.
    std::array<int, 3> placed{};
    for (std::size_t b = 0; b < kBookPictures.size(); ++b) {
        GameObject* page = kit::Panel(w, "book" + std::to_string(b), scene->transform());
        // Takes the place of the album's back button but leads to the front page, one step back,
        // as the back key does from a book.
        Pressable(w, "Btn_front" + std::to_string(b), page->transform(), "button_back", kBackAt, kBackSize, holder,
                  "Front_page");
        book.books.emplace_back(page);
    }
    book.thumbSize = kTraceThumb;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const TracePicture& p = pictures[i];
        // From here each entry of the list adds exactly one element to bookOf, paths, colours,
        // thumbs and starRows. Their shared index is also the argument of Trace and the picture's
        // place in the star record.
        book.bookOf.push_back(p.book);
        book.paths.push_back(p.path);
        book.colours.push_back(p.colour);
        if (p.book < 0 || std::size_t(p.book) >= book.books.size()) {
            // Empty references hold the place of a picture that has no page. Without them, if
            // picture 4 were broken, the thumbnail of picture 5 would be stored at 4, and every
            // later one would be off by one too.
            book.thumbs.emplace_back();
            book.starRows.emplace_back();
            continue;
        }
        // Counts within the book, not the whole list, so books may be mixed in the list. The
        // twelfth picture of a book has `at` 11, which is row 1, column 2.
        const int at = placed[std::size_t(p.book)]++;
        const int row = at / kColumns, column = at % kColumns;
        // Each row centred on the page.
        const int inBook = [&] {
            int n = 0;
            for (const TracePicture& q : pictures) n += q.book == p.book;
            return n;
        }();
        // The last row may be shorter and is centred by its own length. With 26 pictures in a
        // book, row 2 holds min(9, 26 - 18) = 8.
        const int rowLength = std::min(kColumns, inBook - row * kColumns);
        // Continuing with that row of 8, column 0 stands at (0 - 3.5) * 126 = -441, where a full
        // row starts at -504; its height is 175 - 2 * 168 = -161.
        const Vector2 place{(float(column) - float(rowLength - 1) * 0.5f) * kCellX, kGridTop - float(row) * kCellY};
        GameObject* page = book.books[std::size_t(p.book)].get();
        GameObject* tile = Pressable(w, "Trace_" + p.name, page->transform(), "album_tile", place, {kTile, kTile},
                                     holder, "Trace", {int(i)});
        book.thumbs.emplace_back(
            RawElement(w, "thumb", tile->transform(), {0, 0}, {float(kTraceThumb), float(kTraceThumb)}, false));
        // One picture of the row of three stars, lit as earned (AlbumBook::kStarRows).
        GameObject* starRow = Decoration(w, "stars", tile->transform(), std::string(AlbumBook::kStarRows) + "0",
                                         {0, -kTile * 0.5f - kStarRow.y * 0.5f - 4.f}, kStarRow);
        // AlbumBook::RefreshBook changes this Image's sprite to the earned count when the book is
        // opened. The row's middle is at -62 - 17 - 4 = -83, which puts its top edge 4 units below
        // the tile.
        book.starRows.emplace_back(PictureOf(starRow));
    }

    GameObject* failed = kit::ModalCard(w, "saveFailed", scene->transform(), "album_save_failed", kCardSize);
    Pressable(w, "Btn_save_failed_ok", failed->transform(), "button_ok", {0, -185}, {110, 110}, holder,
              "Close_save_failed");
    book.saveFailed = failed;
}

// The painting screen: a root of its own, so that its sticker holder sits at
// "Canvas/Paint/PaintPanel/StickersHolder" while the album's root is hidden.
void BuildPaintScreen(World& w, AlbumBook& book) {
    GameObject* root = w.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // The names of the canvas, this screen, the panel and the sticker holder together spell
    // StickerClicked::kHolderPath. Renaming one of them, or putting another object in between,
    // leaves the sticker buttons without their controller.
    GameObject* screen = Element(w, "Paint", root->transform(), {0, 0}, kScreen);
    Background(w, screen->transform(), kPaintSky);
    paint::PaintPanel* panel = PaintBoard(w, screen, "PaintPanel", kCanvasWidth, kCanvasHeight, kCanvasAt);
    GameObject* holder = book.gameObject();
    panel->screen = screen;
    panel->thumbWidth = kThumbWidth;
    panel->thumbHeight = kThumbHeight;
    book.panel = Ref<paint::PaintPanel>(panel);
    book.paintScreen = screen;

    ToolColumn(w, screen, *panel,
               {{"Btn_brush", "album_tool_brush", "Brush_tool"},
                {"Btn_rainbow", "album_tool_rainbow", "Rainbow"},
                {"Btn_eraser", "album_tool_eraser", "Eraser"},
                {"Btn_fill", "album_tool_fill", "Fill_tool"}},
               kToolColumnA);
    // The index passed to Size is the place in kBrushSizes, which PaintBoard copied to the panel,
    // and the number in the picture's name.
    for (std::size_t i = 0; i < kBrushSizes.size(); ++i) {
        GameObject* b = Pressable(w, "Size" + std::to_string(i), screen->transform(), "album_size_" + std::to_string(i),
                                  {kToolColumnB, kToolRows[i]}, {kTool, kTool}, panel->gameObject(), "Size", {int(i)});
        panel->sizeMarks.push_back(Mark(w, b));
    }
    // Goes to the album's holder and not to the panel like the tools beside it:
    // AlbumBook::Leave_painting first has the panel leave, then brings the album's root back.
    Pressable(w, "Btn_leave", screen->transform(), "button_back", {kLeaveX, kTopRow}, kBackSize, holder,
              "Leave_painting");
    Pressable(w, "Btn_undo", screen->transform(), "album_undo", {-480, kTopRow}, {kTool, kTool}, panel->gameObject(),
              "Undo");
    Pressable(w, "Btn_redo", screen->transform(), "album_redo", {-385, kTopRow}, {kTool, kTool}, panel->gameObject(),
              "Redo");
    Pressable(w, "Btn_clear", screen->transform(), "album_clear", {kColourColumnB, kTopRow}, {kTool, kTool},
              panel->gameObject(), "Ask_clear");

    // The sticker holder lies over the canvas at its size; the live sticker is its child.
    GameObject* stickersHolder =
        Element(w, "StickersHolder", panel->transform(), {0, 0}, {float(kCanvasWidth), float(kCanvasHeight)});
    auto* stickers = stickersHolder->AddComponent<paint::StickerController>();
    stickers->panel = Ref<paint::PaintPanel>(panel);
    stickers->audio = panel->audio;
    stickers->placeClip = kit::BakedClip(kStickerPlace);
    stickers->stampClip = kit::BakedClip(kStickerStamp);
    stickers->sizeClip = kit::BakedClip(kPick);
    stickers->placedSize = kStickerPlaced;
    // The two hold each other: the controller works on the panel, and AlbumBook::Start reaches the
    // controller through the panel to preload the sticker pictures.
    panel->stickers = Ref<paint::StickerController>(stickers);
    for (std::size_t i = 0; i < kStickers.size(); ++i) {
        const std::string picture = std::string("album_sticker_") + kStickers[i];
        GameObject* b =
            ImageElement(w, std::string("Sticker_") + kStickers[i], screen->transform(), picture,
                         {kStickerFirstX + float(i) * kStickerStep, kTopRow}, {kStickerButton, kStickerButton});
        // The press is bound to the button's own object, because StickerClick takes the sprite
        // from the Image beside it. That is why the name in kStickers is all a button needs, with
        // no index to pass.
        auto* clicked = b->AddComponent<StickerClicked>();
        b->AddComponent<Button>()->onClick.Add(clicked->gameObject(), "StickerClick");
        // These larger pictures are the ones AlbumBook::Start preloads, while the button hands
        // CreateSticker the name without "_big".
        stickers->pictures.push_back(picture + "_big");
    }
    GameObject* sizes = Element(w, "stickerSizes", screen->transform(), {0, 0}, kScreen);
    Pressable(w, "Btn_bigger", sizes->transform(), "album_bigger", {kToolColumnA, -230}, {kTool, kTool}, stickersHolder,
              "Bigger");
    Pressable(w, "Btn_smaller", sizes->transform(), "album_smaller", {kToolColumnB, -230}, {kTool, kTool},
              stickersHolder, "Smaller");
    // Starts hidden and is handed to the sticker controller as its sizeButtons, since there is no
    // sticker to resize yet.
    sizes->SetActive(false);
    stickers->sizeButtons = sizes;

    GameObject* clear = kit::ModalCard(w, "clearPanel", screen->transform(), "album_clear_card", kCardSize);
    Pressable(w, "Btn_clear_yes", clear->transform(), "button_ok", {-100, -185}, {110, 110}, panel->gameObject(),
              "Clear_yes");
    Pressable(w, "Btn_clear_no", clear->transform(), "button_close", {100, -185}, {110, 110}, panel->gameObject(),
              "Clear_no");
    panel->clearPanel = clear;
    // Built complete but hidden; AlbumBook::OpenPaint shows it after adding its Game_draw and
    // hiding the album's root.
    screen->SetActive(false);
}

// ---- the tracing screen

void BuildTraceBoard(World& w, GameObject* ui, TraceGame& game, const std::vector<TracePicture>& pictures) {
    GameObject* holder = game.gameObject();
    paint::PaintPanel* panel = PaintBoard(w, ui, "PaintPanel", kBoardSize, kBoardSize, kBoardAt);
    ToolColumn(w, ui, *panel,
               {{"Btn_brush", "album_tool_brush", "Brush_tool"},
                {"Btn_rainbow", "album_tool_rainbow", "Rainbow"},
                {"Btn_eraser", "album_tool_eraser", "Eraser"},
                {"Btn_fill", "album_tool_fill", "Fill_tool"}},
               kToolColumnA);
    // Tracing has no brush size buttons, so undo and redo take the first two rows of the column
    // that the painting screen uses for them.
    Pressable(w, "Btn_undo", ui->transform(), "album_undo", {kToolColumnB, kToolRows[0]}, {kTool, kTool},
              panel->gameObject(), "Undo");
    Pressable(w, "Btn_redo", ui->transform(), "album_redo", {kToolColumnB, kToolRows[1]}, {kTool, kTool},
              panel->gameObject(), "Redo");

    // The board hears the canvas's presses with the panel: each ignores them while the other works.
    auto* board = panel->canvasImage->gameObject()->AddComponent<trace::TraceBoard>();
    board->panel = Ref<paint::PaintPanel>(panel);
    // A decoration, so it takes no presses: it moves over the canvas, and a marker that caught the
    // touch would keep it from the board.
    GameObject* marker = Decoration(w, "marker", panel->transform(), "album_marker", {0, 0}, {kMarker, kMarker});
    board->marker = marker;
    board->audio = panel->audio;
    board->strokeClip = kit::BakedClip(kStroke);
    board->doneClip = kit::BakedClip(kTraced);
    board->offClip = kit::BakedClip(kOff);
    game.board = Ref<trace::TraceBoard>(board);
    // At 520 pixels for the 100 box a path unit is 5.2 pixels; with the border of 40 that
    // TraceGame::Open adds, the point 50, 50 lands on 300, 300, the middle of the board.
    game.pictureSize = kPictureSize;
    // Broken entries are copied too, because AlbumBook::Trace sends an index into the full list.
    for (const TracePicture& p : pictures) game.pictures.push_back({p.name, p.path, p.sound});
    // A source of its own, so the spoken name and the cheer do not share the one that the panel
    // and the board use for their effects.
    game.voice = kit::QuietSource(w.CreateObject("voice", holder->transform()));
    game.cheerClip = kit::BakedClip(kCheer);
}

void BuildTracePanels(World& w, GameObject* ui, GameObject* root, TraceGame& game, GameManagerDemo& manager) {
    // This object carries both TraceGame and GameManagerDemo, so the buttons below can name
    // operations of either, such as Colour_it and Home.
    GameObject* holder = game.gameObject();
    Pressable(w, "Btn_home", ui->transform(), "button_back", kBackAt, kBackSize, holder, "Home");

    GameObject* win = kit::WinPanel(w, ui, "WinPanel");
    for (int s = 0; s < 3; ++s) {
        // The three places are -110, 0 and 110. An unlit star and a lit one share each place, and
        // TraceGame::Show_win switches just the lit ones: for 2 stars the third is hidden and the
        // unlit one shows there.
        const Vector2 at{(float(s) - 1.f) * 110.f, kWinStarsY};
        Decoration(w, "star_off" + std::to_string(s), win->transform(), "star_off", at, {kWinStar, kWinStar});
        GameObject* star =
            Decoration(w, "star" + std::to_string(s), win->transform(), "star_on", at, {kWinStar, kWinStar});
        game.winStars.emplace_back(star);
    }
    Pressable(w, "Btn_colour", win->transform(), "album_button_colour", {-160, kWinButtonsY}, {130, 130}, holder,
              "Colour_it");
    // Going on to the next picture is where the tracing screen asks for its interstitial.
    GameObject* next = Pressable(w, "Btn_next", win->transform(), "button_next", {0, kWinButtonsY}, {110, 110}, holder,
                                 "Next_picture");
    // Added to the operation the button already has, so one press both goes on to the next picture
    // and asks for the interstitial.
    kit::ButtonOf(next)->onClick.Add(holder, "full_ads");
    Pressable(w, "Btn_win_home", win->transform(), "button_home", {160, kWinButtonsY}, {130, 130}, holder, "Home");
    manager.WinPanel = win;

    GameObject* pause = kit::ModalCard(w, "PausePanel", ui->transform(), "album_pause_card", kCardSize);
    Pressable(w, "Btn_pause_resume", pause->transform(), "button_play", {-100, -185}, {150, 150}, holder, "Resume");
    Pressable(w, "Btn_pause_home", pause->transform(), "button_home", {100, -185}, {130, 130}, holder, "Home");
    manager.PausePanel = pause;

    GameObject* lose = kit::ModalCard(w, "LosePanel", ui->transform(), "album_lose_card", kCardSize);
    Pressable(w, "Btn_lose_replay", lose->transform(), "button_replay", {-100, -185}, {130, 130}, holder, "Replay");
    Pressable(w, "Btn_lose_home", lose->transform(), "button_home", {100, -185}, {130, 130}, holder, "Home");
    manager.LosePanel = lose;

    GameObject* second = kit::ModalCard(w, "HsPanel", ui->transform(), "album_hs_card", kCardSize);
    Pressable(w, "Btn_hs_replay", second->transform(), "button_replay", {-100, -185}, {130, 130}, holder, "Replay");
    Pressable(w, "Btn_hs_home", second->transform(), "button_home", {100, -185}, {130, 130}, holder, "Home");
    // Because this card is set, LoseCall shows it at the first loss and keeps LosePanel for a
    // later one.
    manager.HsPanel = second;

    // No loading screen: home and replay change scene at once, so the child never waits.
    game.confetti = kit::Confetti(w, root);
}

}  // namespace

// Reads and checks the list for both scenes. The result has one element for every entry parsed, in
// the same order, so an index into it can be stored or passed between scenes. Inserting a picture
// in the middle of the JSON would move the stars already earned on those after it.
std::vector<TracePicture> Pictures() {
    constexpr std::string_view kSource = "minigames/album/pictures.json";
    std::vector<TracePicture> pictures;
    for (PictureRecord& r : kit::ContentList::Parse<PictureRecord>(lists::album::pictures, "pictures", kSource)) {
        // A broken entry keeps its place: the stars stored are counted by place.
        if (r.book < 0 || r.book > 2 || r.path.empty())
            Debug::Log("album: picture \"" + r.name + "\" has no book or no strokes; it is not shown");
        // Either defect gives book -1, so later code has one value to test: an entry with book 1
        // but an empty path becomes -1 and gets no tile.
        pictures.push_back({r.name, r.book >= 0 && r.book <= 2 && !r.path.empty() ? r.book : -1, r.sound,
                            HexColour(r.colour), r.path});
    }
    return pictures;
}

void BuildAlbum(World& w) {
    World::BuildScope scope(w);
    const std::vector<TracePicture> pictures = Pictures();
    GameObject* holder = w.CreateObject("Album");
    auto* album = holder->AddComponent<Album>();
    auto* book = holder->AddComponent<AlbumBook>();
    book->audio = kit::QuietSource(w.CreateObject("audio", holder->transform()));
    book->pageClip = kit::BakedClip(kPage);
    book->savedClip = kit::BakedClip(kSaved);
    book->failedClip = kit::BakedClip(kNope);
    GameObject* scene = w.CreateObject("scene", holder->transform());
    scene->AddComponent<RectTransform>();
    scene->AddComponent<Canvas>();
    // Only this child is hidden while the child paints. The holder above it stays active, so
    // AlbumBook::Update goes on reporting saved drawings and hearing the back key.
    album->scene = scene;
    BuildPages(w, scene, *album, *book, pictures);
    BuildPaintScreen(w, *book);
}

void BuildGame(World& w) {
    World::BuildScope scope(w);
    const std::vector<TracePicture> pictures = Pictures();
    const kit::Stage stage = kit::GameRoot(w, "Game", /*survivesLoads=*/false);
    GameObject* root = stage.root;
    root->AddComponent<TraceScreenEvent>();
    auto* game = root->AddComponent<TraceGame>();
    auto* manager = root->AddComponent<GameManagerDemo>();
    // The scene that Home opens; with an empty name Home would log and stay on the tracing screen.
    manager->nameMenu = "Album";
    Background(w, stage.ui->transform(), kTraceGreen);
    BuildTraceBoard(w, stage.ui, *game, pictures);
    BuildTracePanels(w, stage.ui, root, *game, *manager);
}

}  // namespace kp::albumscene
