// baker: the whole bake, from a manifest file to the atlas pages, the WAV files and their indexes.
#pragma once
#include <string>
#include <vector>

#include "content/baker/Manifest.h"

namespace kp::bake {

struct BakeOptions {
    std::string manifestPath;
    std::string outDir;
    bool pictures = true;
    bool sounds = true;
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string labelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    int pageSize = 2048;
    int padding = 2;
    unsigned jobs = 0;  // threads; 0: one per core
};

class Baker {
public:
    // Bakes, or says "assets up to date" when the folder's stamp matches; returns the exit
    // status (0 done, 1 an error, already printed on standard error).
    static int Run(const BakeOptions& options);
    // Problems the parser cannot see: unknown shape kinds and effect names. Empty when fine.
    static std::vector<std::string> Check(const Manifest& manifest);

private:
    static void Bake(const Manifest& manifest, const BakeOptions& options);
};

}  // namespace kp::bake
