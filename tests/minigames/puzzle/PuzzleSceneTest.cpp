// The built scene: every picture drawn at the size it was baked, every piece and slot on
// screen, big enough for a small finger and clear of the others, and each thumbnail showing
// each piece where its slot is.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/puzzle/scene/PuzzleScene.h"
#include "tests/minigames/puzzle/PuzzleTest.h"

namespace kp::test {
namespace {

using nlohmann::json;

// With exceptions turned off, a missing or malformed file gives a discarded value instead of
// throwing. A `contains` on that value is false, so the caller's assertion reports it.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and one spanning x 10 to 20 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Uses the real scene in place of the small one from Build. The build scope closes before the game
// is taken from Instance, and `game` has to be set because inherited helpers such as InCopy read
// it.
class PuzzleSceneTest : public PuzzleTest {
protected:
    PuzzleSceneTest() {
        {
            World::BuildScope scope(*world);
            puzzlescene::BuildGraftPicture(*world);
        }
        game = JointImgGL::Instance.get().get();
    }
    JointImgGL& Game() { return *game; }
    // An object without a screen rectangle is reported as a failure, and the empty rectangle
    // returned lets the test go on to the other objects.
    Rect ScreenOf(GameObject* g) {
        const std::optional<Rect> r = ScreenRectOf(*g);
        EXPECT_TRUE(r.has_value()) << g->Path();
        return r.value_or(Rect{});
    }
};

TEST_F(PuzzleSceneTest, EightPicturesTheFirstThreeFreeNoneSolvedEachOfThreeToSixPieces) {
    const std::vector<puzzlescene::PictureEntry> pictures = puzzlescene::Pictures();
    ASSERT_EQ(pictures.size(), 8u);
    EXPECT_EQ(Game().list_data.is_unlock, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_EQ(Game().list_data.is_color, std::vector<bool>(8, false));
    EXPECT_EQ(Game().optionPuzzles.size(), 8u);
    for (const auto& p : pictures) {
        EXPECT_GE(p.pieces.size(), 3u) << p.name;
        EXPECT_LE(p.pieces.size(), 6u) << p.name;
    }
    EXPECT_FALSE(log.Contains("left out"));
}

TEST_F(PuzzleSceneTest, EveryPictureIsDrawnAtItsBakedSize) {
    const json atlas = ReadJson(std::string(KP_ASSET_DIR) + "/atlas.json");
    ASSERT_TRUE(atlas.contains("pictures"));
    // Five of the eight pictures start locked, so all are unlocked here to let the loop open each
    // one.
    Game().list_data.is_unlock.assign(8, true);
    for (int id = 0; id < 8; ++id) {
        Game().Btn_Click(id);
        Frames(1);
        // Passing true takes in inactive objects too, so images on hidden panels are measured as
        // well.
        for (Image* image : Game().gameObject()->GetComponentsInChildren<Image>(true)) {
            if (image->sprite.empty()) continue;  // a shade, not a picture
            SCOPED_TRACE(image->gameObject()->Path());
            ASSERT_TRUE(atlas["pictures"].contains(image->sprite)) << image->sprite << " is not baked";
            const json& baked = atlas["pictures"][image->sprite];
            const Rect r = image->rectTransform()->rect();
            // The sizes are compared exactly, with no tolerance: one pixel of difference means the
            // image is scaled when drawn.
            EXPECT_EQ(r.width, baked["w"].get<float>());
            EXPECT_EQ(r.height, baked["h"].get<float>());
        }
        // Both thumbnails of a picture are baked, at the size the button draws.
        for (const auto& names : {Game().Black_sp, Game().Color_sp}) EXPECT_TRUE(atlas["pictures"].contains(names[id]));
    }
}

TEST_F(PuzzleSceneTest, PiecesAndSlotsAreOnScreenFingerSizedAndClearOfEachOther) {
    Game().list_data.is_unlock.assign(8, true);
    const Rect screen{0, 0, 1280, 720};
    for (int id = 0; id < 8; ++id) {
        SCOPED_TRACE(id);
        Game().Btn_Click(id);
        Frames(1);
        std::vector<Rect> slots, pieces;
        for (JointImgSlot* s : Game().img->GetComponentsInChildren<JointImgSlot>())
            slots.push_back(ScreenOf(s->gameObject()));
        for (JointImgDragHandler* p : Game().img->GetComponentsInChildren<JointImgDragHandler>())
            pieces.push_back(ScreenOf(p->gameObject()));
        ASSERT_EQ(slots.size(), pieces.size());
        const Rect tray = ScreenOf(InCopy("tray"));
        // Slots are compared with slots and pieces with pieces. The two groups are kept apart
        // through the tray: a slot may not touch it, while a piece has to.
        for (const std::vector<Rect>* group : {&slots, &pieces})
            for (std::size_t i = 0; i < group->size(); ++i) {
                const Rect& r = (*group)[i];
                EXPECT_GE(r.width, 120.f);
                EXPECT_GE(r.height, 120.f);
                EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
                            r.y + r.height <= screen.height);
                // Starting at i + 1 takes each pair once and keeps a rectangle from being compared
                // with itself.
                for (std::size_t j = i + 1; j < group->size(); ++j)
                    EXPECT_FALSE(Overlap(r, (*group)[j])) << i << " " << j;
            }
        for (const Rect& s : slots) EXPECT_FALSE(Overlap(s, tray));
        for (const Rect& p : pieces) EXPECT_TRUE(Overlap(p, tray));
        EXPECT_FALSE(
            Overlap(ScreenOf(InCopy("board")), ScreenOf(world->Find("Scene_graftpicture/ui/gameplay/Btn_back_menu"))));
    }
}

TEST_F(PuzzleSceneTest, ThumbnailsShowEachPieceWhereItsSlotIsOnTheBoard) {
    const json manifest = ReadJson(KP_PUZZLE_MANIFEST);
    std::map<std::string, json> byName;
    for (const json& p : manifest["pictures"]) byName[p["name"].get<std::string>()] = p;
    for (const auto& picture : puzzlescene::Pictures()) {
        for (const char* kind : {"_color", "_black"}) {
            const std::string thumb = "puzzle_" + picture.name + kind;
            // The check comes before the lookup because operator[] on the map would insert a null
            // entry for an unknown name.
            ASSERT_TRUE(byName.count(thumb)) << thumb;
            const json& layers = byName[thumb]["layers"];
            for (const auto& piece : picture.pieces) {
                const std::string id = piece.picture + "_" + piece.name;
                SCOPED_TRACE(thumb + " " + id);
                ASSERT_TRUE(byName.count("puzzle_" + id) && byName.count("puzzle_" + id + "_slot"));
                // The first layer's emoji stands for the piece. Its slot must carry the same one,
                // and the thumbnail is searched for it below.
                const std::string emoji = byName["puzzle_" + id]["layers"][0]["emoji"];
                EXPECT_EQ(byName["puzzle_" + id + "_slot"]["layers"][0]["emoji"], emoji);
                // The board's fractions of the slot's centre.
                const float cx = (piece.x + puzzlescene::kBoardSize.x / 2) / puzzlescene::kBoardSize.x;
                // Piece positions count upwards from the board's centre, while the boxes count
                // downwards from the top, so y is flipped: y = 0 gives 0.5, and y at half the
                // board's height gives 0.
                const float cy = (puzzlescene::kBoardSize.y / 2 - piece.y) / puzzlescene::kBoardSize.y;
                bool found = false;
                for (const json& l : layers) {
                    const std::vector<float> b = l["box"];
                    // A box holds left, top, width and height as fractions, so {0.2, 0.3, 0.1,
                    // 0.2} has its centre at (0.25, 0.4). The same emoji may appear in several
                    // layers; one of them within 0.002 on both axes is enough.
                    found |= l["emoji"] == emoji && std::fabs(b[0] + b[2] / 2 - cx) < 0.002f &&
                             std::fabs(b[1] + b[3] / 2 - cy) < 0.002f;
                }
                EXPECT_TRUE(found) << "no " << emoji << " at the slot's place";
            }
        }
    }
}

}  // namespace
}  // namespace kp::test
