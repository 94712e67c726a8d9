/*
 * Builds the picture puzzle's scene in code and reads its content list. BuildGraftPicture gets the
 * pictures from Pictures, makes the controller, gives it a puzzle template and record entries per
 * picture, then hands it to helpers that add the menu, panels and sounds and store what they make
 * in its fields. The controller therefore has to exist before the helpers run. A picture's index
 * in the list ties its thumbnail, lock, sprites, template and record entries together. No puzzle
 * is laid out during the build; a template does that when it is copied.
 */
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/storage/RecordFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/ContentList.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "minigames/puzzle/JointImgDragHandler.h"
#include "minigames/puzzle/JointImgGL.h"
#include "minigames/puzzle/JointImgSlot.h"
#include "minigames/puzzle/pictures.json.h"
#include "minigames/puzzle/scene/PuzzleScene.h"
#include "shell/Audio_Controller.h"

namespace kp::puzzlescene {
namespace {

using kit::BackKeyPresses;
using kit::Element;
using kit::ImageElement;
using kit::Pressable;

// The tray's cells, from its centre: two columns of three, a finger's width apart.
constexpr std::array<Vector2, 6> kTrayCells{{{-85, 180}, {85, 180}, {-85, 0}, {85, 0}, {-85, -180}, {85, -180}}};
// The picture menu: four thumbnails a row, two rows.
constexpr std::array<Vector2, 8> kThumbs{
    {{-465, 95}, {-155, 95}, {155, 95}, {465, 95}, {-465, -125}, {-155, -125}, {155, -125}, {465, -125}}};
// Measured from the thumbnail's centre. A 260x176 thumbnail has its corner at (130, 88), so an
// 84-pixel lock centred here spans 53 to 137 across and 4 to 88 up: level with the top edge and 7
// pixels past the right one.
constexpr Vector2 kLockAt{95, 46};  // on a thumbnail's corner
constexpr Vector2 kLockSize{84, 84};
constexpr Vector2 kBackAt{-570, 300};
constexpr Vector2 kBackSize{100, 100};
constexpr Vector2 kAdsAt{560, -285};
constexpr Vector2 kAdsSize{130, 130};
constexpr Vector2 kButton{110, 110};
constexpr Vector2 kPlaySize{150, 150};
constexpr float kStarSize = 320.f;
// The clips the drops ask the sound player for, by key.
constexpr std::array<std::array<const char*, 2>, 3> kDropClips{
    {{"fail", "fail"}, {"success", "success"}, {"good", "good"}}};
constexpr const char* kWinClip = "fanfare";

struct PictureRecord {
    std::string name;
    bool free = false;
    void Fields(RecordFields& f) {
        f.Field("name", name);
        f.Field("free", free);
    }
};
// Wraps PieceEntry so that the type in the header needs no knowledge of how records are read.
struct PieceRecord {
    PieceEntry entry;
    void Fields(RecordFields& f) {
        f.Field("picture", entry.picture);
        f.Field("name", entry.name);
        f.Field("x", entry.x);
        f.Field("y", entry.y);
        f.Field("tray", entry.tray);
    }
};

// Piece "ear" of picture "cat" becomes "cat_ear". The slot's strID, the piece's object name and
// both sprite names are built from this, so a name changed in the list needs its baked pictures
// renamed too.
std::string PieceId(const PieceEntry& p) { return p.picture + "_" + p.name; }

// A star that pops up over the board and fades; hidden (clear) the rest of the time.
AnimatorControllerPtr StarController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("puzzle_star");
        c->AddState("idle", 1.f, true).Curve(AnimatedProperty::Alpha, {{0, 0}});
        // The star grows from 0.2 to 1.25 in 0.35 s and settles at 1 by 0.55 s, just as its tilt
        // reaches zero. It then swells slowly to 1.1, fading out between 1.1 and 1.6 s.
        const std::vector<CurveKey> pop{{0, 0.2f}, {0.35f, 1.25f}, {0.55f, 1}, {1.6f, 1.1f}};
        c->AddState("star_win", 1.6f)
            .Curve(AnimatedProperty::ScaleX, pop)
            .Curve(AnimatedProperty::ScaleY, pop)
            .Curve(AnimatedProperty::Rotation, {{0, -30}, {0.55f, 0}})
            .Curve(AnimatedProperty::Alpha, {{0, 1}, {1.1f, 1}, {1.6f, 0}});
        // The pop ends at alpha 0, the value idle holds, so the change of state does not show.
        c->AddTransition("star_win", "idle").ExitTime();
        return c;
    }();
    return controller;
}

// One picture's puzzle: the board with a slot per piece, and the tray holding the pieces.
TemplateRef PuzzleTemplate(const PictureEntry& picture) {
    // The picture is captured by value: the controller keeps the template after
    // BuildGraftPicture's own list is gone.
    return MakeTemplate("puzzle_" + picture.name, [picture](GameObject& copy) {
        World& w = copy.world();
        copy.AddComponent<RectTransform>()->SetCentred({0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
        GameObject* board =
            ImageElement(w, "board", copy.transform(), "puzzle_" + picture.name + "_board", kBoardAt, kBoardSize);
        ImageElement(w, "tray", copy.transform(), "puzzle_tray", kTrayAt, kTraySize);
        GameObject* pieces = Element(w, "OptionPieces", copy.transform(), kTrayAt, kTraySize);
        const Vector2 size{kPieceSize, kPieceSize};
        for (const PieceEntry& p : picture.pieces) {
            const std::string id = PieceId(p);
            // Slot positions count from the board's centre, which is itself off the screen's
            // centre: a slot at (100, 50) lands at (-70, 5) on the screen.
            GameObject* slot = ImageElement(w, id + "_slot", board->transform(), "puzzle_" + id + "_slot",
                                            {float(p.x), float(p.y)}, size);
            auto* s = slot->AddComponent<JointImgSlot>();
            s->strID = id;
            s->OptionPieces = pieces;
            // Piece and slot are paired by id: the piece's object name equals the slot's strID.
            // The tray index needs no check here because Pictures has already dropped entries
            // outside the cells.
            GameObject* piece = ImageElement(w, id, pieces->transform(), "puzzle_" + id,
                                             kTrayCells[static_cast<std::size_t>(p.tray)], size);
            piece->AddComponent<CanvasGroup>();
            piece->AddComponent<JointImgDragHandler>();
        }
    });
}

// Fills the controller's per-picture lists in step, one entry in each per turn, so that an index
// means the same picture in all of them.
void BuildMenu(World& w, JointImgGL& game, GameObject* ui, const std::vector<PictureEntry>& pictures) {
    GameObject* root = game.gameObject();
    GameObject* menu = Element(w, "menu", ui->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    game.menu = menu;
    // The menu has room for eight thumbnails. A ninth picture would still get its template and
    // record entries, but no thumbnail.
    for (std::size_t i = 0; i < pictures.size() && i < kThumbs.size(); ++i) {
        const std::string n = std::to_string(i);
        const std::string black = "puzzle_" + pictures[i].name + "_black";
        // Thumbnails start with the black sprite. The index goes along as the argument of
        // Btn_Click, which lets one operation serve all thumbnails.
        GameObject* thumb = Pressable(w, "Img_btn" + n, menu->transform(), black, kThumbs[i], kThumbSize, root,
                                      "Btn_Click", {static_cast<int>(i)});
        game.Img_btn.emplace_back(thumb->GetComponent<Image>());
        game.Black_sp.push_back(black);
        game.Color_sp.push_back("puzzle_" + pictures[i].name + "_color");
        GameObject* lock = ImageElement(w, "img_lock" + n, thumb->transform(), "lock", kLockAt, kLockSize);
        lock->GetComponent<Image>()->raycastTarget = false;  // a press on the lock is a press on its picture
        game.img_lock.emplace_back(lock);
    }
    BackKeyPresses(Pressable(w, "Btn_back", menu->transform(), "button_back", kBackAt, kBackSize, root, "Back"));
    Pressable(w, "Btn_ads", menu->transform(), "button_ad", kAdsAt, kAdsSize, root, "reward_fullads");
}

void BuildPanels(World& w, JointImgGL& game, GameObject* ui) {
    GameObject* root = game.gameObject();
    GameObject* win = kit::WinPanel(w, ui);
    win->name = "pn_win";
    BackKeyPresses(
        Pressable(w, "Btn_win_menu", win->transform(), "button_next", {0, -245}, kButton, root, "back_menu"));
    game.pn_win = win;

    GameObject* noVideo = kit::ModalPanel(w, "pn_noInternet", ui->transform());
    ImageElement(w, "novideo", noVideo->transform(), "panel_novideo", {0, 50}, {520, 360});
    BackKeyPresses(Pressable(w, "Btn_ok_noInternet", noVideo->transform(), "button_ok", {0, -215}, kButton, root,
                             "Back_NoInternet"));
    game.pn_noInternet = noVideo;

    GameObject* offer = kit::ModalPanel(w, "pn_Unlock", ui->transform());
    ImageElement(w, "offer", offer->transform(), "puzzle_unlock", {0, 50}, {520, 360});
    Pressable(w, "Btn_yes_unlock", offer->transform(), "button_play", {-100, -215}, kPlaySize, root, "Yes_Unlock");
    // Back is tied to the refusing button, so the back key declines the offer instead of accepting
    // it.
    BackKeyPresses(
        Pressable(w, "Btn_no_unlock", offer->transform(), "button_close", {100, -215}, kButton, root, "No_Unlock"));
    game.pn_Unlock = offer;
}

// The fanfare and the drop sounds get a source each, so they do not compete for one. Drop clips
// are registered by key with the Audio_Controller, while the fanfare is held by the game
// controller itself.
void BuildSounds(World& w, JointImgGL& game) {
    GameObject* root = game.gameObject();
    game.audio = kit::QuietSource(w.CreateObject("audio", root->transform()));
    game.sound = kit::BakedClip(kWinClip);
    GameObject* player = w.CreateObject("Audio_Controller", root->transform());
    auto* sounds = player->AddComponent<Audio_Controller>();
    sounds->soundSource = kit::QuietSource(player);
    for (const auto& [key, clip] : kDropClips) sounds->clipsData.push_back({key, kit::BakedClip(clip)});
}

}  // namespace

// Reads the same JSON text twice, first "pictures" and then "pieces", because a piece can be filed
// only once its picture exists. A picture without pieces stays in the result with an empty list.
std::vector<PictureEntry> Pictures() {
    constexpr std::string_view kSource = "minigames/puzzle/pictures.json";
    std::vector<PictureEntry> pictures;
    for (PictureRecord& r : kit::ContentList::Parse<PictureRecord>(lists::puzzle::pictures, "pictures", kSource))
        pictures.push_back({r.name, r.free, {}});
    for (PieceRecord& r : kit::ContentList::Parse<PieceRecord>(lists::puzzle::pictures, "pieces", kSource)) {
        // This pointer into the vector stays valid because nothing is added to pictures during the
        // loop. If two pictures share a name, the later one gets the pieces.
        PictureEntry* owner = nullptr;
        for (PictureEntry& p : pictures)
            if (p.name == r.entry.picture) owner = &p;
        // With six cells the tray index runs from 0 to 5; a piece with 6 or -1 is logged and
        // skipped, which keeps the array access in PuzzleTemplate in range.
        if (!owner || r.entry.tray < 0 || static_cast<std::size_t>(r.entry.tray) >= kTrayCells.size()) {
            Debug::Log("puzzle: piece \"" + r.entry.name + "\" has no picture or tray cell; left out");
            continue;
        }
        owner->pieces.push_back(r.entry);
    }
    return pictures;
}

void BuildGraftPicture(World& w) {
    const std::vector<PictureEntry> pictures = Pictures();
    kit::Stage stage = kit::GameRoot(w, "Scene_graftpicture");
    GameObject* root = stage.root;
    auto* game = root->AddComponent<JointImgGL>();
    game->Scene_graftpicture = root;
    game->canvas = stage.ui->GetComponent<Canvas>();
    for (const PictureEntry& p : pictures) {
        game->optionPuzzles.push_back(PuzzleTemplate(p));
        // Starting values: free pictures playable, none solved. The stored record is read over
        // these, so an entry that does not read keeps what is set here.
        game->list_data.is_unlock.push_back(p.free);
        game->list_data.is_color.push_back(false);
    }
    GameObject* background = ImageElement(w, "background", stage.ui->transform(), "puzzle_background", {0, 0},
                                          {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    // The background covers the whole screen, so it is kept out of press handling.
    background->GetComponent<Image>()->raycastTarget = false;
    BuildMenu(w, *game, stage.ui, pictures);
    game->gameplay = kit::Panel(w, "gameplay", stage.ui->transform());
    BackKeyPresses(Pressable(w, "Btn_back_menu", game->gameplay->transform(), "button_back", kBackAt, kBackSize, root,
                             "back_menu"));
    GameObject* star = ImageElement(w, "star", stage.ui->transform(), "puzzle_star", kBoardAt, {kStarSize, kStarSize});
    // The star lies over the board even while it is clear, so both its image and its group must
    // let presses and drags through.
    star->GetComponent<Image>()->raycastTarget = false;
    star->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    game->star = star->AddComponent<Animator>();
    game->star->controller = StarController();
    BuildPanels(w, *game, stage.ui);
    BuildSounds(w, *game);
}

// Checks the controller and its root separately, as either reference may be empty. Switching the
// root on brings back what was built under it; the argument is not used.
bool ReshowGraftPicture(int) {
    JointImgGL* game = JointImgGL::Instance.get().get();
    if (!game || !game->Scene_graftpicture) return false;
    game->Scene_graftpicture->SetActive(true);
    return true;
}

}  // namespace kp::puzzlescene
