// album/scene: the builders of the drawing album (scene "Album", with its painting screen) and
// of its tracing screen (scene "Game"). Both are built again on every opening.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kp {
class World;
}

namespace kp::albumscene {

// A picture of the tracing album, as the content list gives it.
struct TracePicture {
    std::string name;
    int book = 0;              // 0 letters, 1 digits, 2 shapes
    std::string sound;         // its name, spoken, a baked clip
    std::uint32_t colour = 0;  // its thumbnail's colour once traced
    std::string path;          // its strokes in a 100 box
};
// The pictures of minigames/album/pictures.json; an entry with an unknown book or no path is
// left out with a log line.
std::vector<TracePicture> Pictures();

void BuildAlbum(World& w);
void BuildGame(World& w);

}  // namespace kp::albumscene
