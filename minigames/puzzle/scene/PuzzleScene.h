// puzzle/scene: the builder of the picture puzzle (scene "Graft_picture") and its re-show.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kp {
class World;
}

namespace kp::puzzlescene {

void BuildGraftPicture(World& w);
// Shows the live puzzle again (its controller reloads the record); false when none lives.
bool ReshowGraftPicture(int id);

// One piece of a picture, as the content list gives it: its slot on the board (pixels from
// the board's centre) and its cell in the tray.
struct PieceEntry {
    std::string picture;
    std::string name;
    int x = 0;
    int y = 0;
    int tray = 0;
};
struct PictureEntry {
    std::string name;
    bool free = false;  // playable from the first start
    std::vector<PieceEntry> pieces;
};
// The pictures of the content list, in menu order, each with its pieces.
std::vector<PictureEntry> Pictures();

// Where things sit on the 1280x720 screen (centre 0, 0); pictures are baked at these sizes.
inline constexpr Vector2 kBoardAt{-170, -45};
inline constexpr Vector2 kBoardSize{840, 570};
inline constexpr Vector2 kTrayAt{432, 0};
inline constexpr Vector2 kTraySize{360, 600};
inline constexpr float kPieceSize = 150.f;
inline constexpr Vector2 kThumbSize{260, 176};

}  // namespace kp::puzzlescene
