#include "content/baker/Baker.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/baker/AtlasPacker.h"
#include "content/baker/BakeStamp.h"
#include "content/baker/EffectSynth.h"
#include "content/baker/GlyphRenderer.h"
#include "content/baker/MidiRenderer.h"
#include "content/baker/PictureBaker.h"
#include "content/baker/PngFile.h"
#include "content/baker/ProgressBar.h"
#include "content/baker/ShapePainter.h"
#include "content/baker/SoundBaker.h"
#include "content/baker/SpeechRenderer.h"

namespace kp::bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void WriteJson(const std::string& path, const json& value) {
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string PageFile(int page) { return page == 0 ? "atlas.png" : "atlas_" + std::to_string(page) + ".png"; }

// The smallest square page that holds everything on one page, else several of the largest.
AtlasPacker PackPages(const std::vector<std::pair<int, int>>& sizes, const BakeOptions& options,
                      std::vector<PackedRect>& placed) {
    for (int side = 1024; side < options.pageSize; side *= 2) {
        AtlasPacker packer(side, options.padding);
        try {
            placed = packer.Pack(sizes);
        } catch (const std::runtime_error&) {
            continue;
        }
        if (packer.Pages() == 1) return packer;
    }
    AtlasPacker packer(options.pageSize, options.padding);
    placed = packer.Pack(sizes);
    return packer;
}

bool OutputsExist(const BakeOptions& options) {
    return (!options.pictures || fs::exists(options.outDir + "/atlas.json")) &&
           (!options.sounds || fs::exists(options.outDir + "/sounds.json"));
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::vector<std::string> Baker::Check(const Manifest& manifest) {
    std::vector<std::string> problems;
    for (const PictureDef& p : manifest.pictures)
        for (const ShapeDef& s : p.shapes)
            if (!ShapePainter::Knows(s.kind)) problems.push_back("picture " + p.name + ": unknown shape kind " + s.kind);
    for (const SoundDef& s : manifest.sounds)
        if (s.kind == SoundDef::Kind::Effect && !EffectSynth::Knows(s.effect))
            problems.push_back("sound " + s.name + ": unknown effect " + s.effect);
    return problems;
}

void Baker::BakePictures(const Manifest& manifest, const BakeOptions& options) {
    GlyphRenderer glyphs(FontPaths{options.emojiFont, options.labelFont});
    PictureBaker baker(glyphs);
    std::vector<Image> images;
    std::vector<std::pair<int, int>> sizes;
    ProgressBar progress("pictures", int(manifest.pictures.size()));
    for (const PictureDef& def : manifest.pictures) {
        images.push_back(baker.Bake(def));
        sizes.emplace_back(def.width, def.height);
        progress.Step();
    }
    progress.Done();

    std::vector<PackedRect> placed;
    AtlasPacker packer = PackPages(sizes, options, placed);
    json index;
    index["pages"] = json::array();
    for (int page = 0; page < packer.Pages(); ++page) {
        int width = packer.PageWidth(), height = packer.PageHeight(page);
        std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const PackedRect& r = placed[i];
            if (r.page != page) continue;
            images[i].ToRgba8(rgba.data() + (std::size_t(r.y) * std::size_t(width) + std::size_t(r.x)) * 4, width * 4);
        }
        PngFile::Write(options.outDir + "/" + PageFile(page), rgba, width, height);
        index["pages"].push_back({{"file", PageFile(page)}, {"width", width}, {"height", height}});
    }
    json pictures = json::object();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const PackedRect& r = placed[i];
        pictures[manifest.pictures[i].name] = {{"page", r.page}, {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    }
    index["pictures"] = pictures;
    for (int page = packer.Pages();; ++page) {  // pages left over from a larger earlier bake
        fs::path stale = fs::path(options.outDir) / PageFile(page);
        if (!fs::exists(stale)) break;
        fs::remove(stale);
    }
    WriteJson(options.outDir + "/atlas.json", index);
}

void Baker::BakeSounds(const Manifest& manifest, const BakeOptions& options) {
    bool needMidi = false, needSpeech = false;
    for (const SoundDef& s : manifest.sounds) {
        needMidi |= s.kind == SoundDef::Kind::Note || s.kind == SoundDef::Kind::Melody;
        needSpeech |= s.kind == SoundDef::Kind::Speech;
    }
    std::unique_ptr<MidiRenderer> midi = needMidi ? std::make_unique<MidiRenderer>(options.soundfont) : nullptr;
    std::unique_ptr<SpeechRenderer> speech = needSpeech ? std::make_unique<SpeechRenderer>() : nullptr;
    SoundBaker baker(midi.get(), speech.get());
    fs::create_directories(options.outDir + "/sounds");
    json sounds = json::object();
    std::set<std::string> files;
    ProgressBar progress("sounds", int(manifest.sounds.size()));
    for (const SoundDef& def : manifest.sounds) {
        SoundInfo info = baker.Bake(def, options.outDir);
        sounds[def.name] = {{"file", info.file},         {"sample_rate", info.sampleRate}, {"channels", info.channels},
                             {"frames", info.frames},     {"seconds", info.seconds}};
        files.insert(fs::path(info.file).filename().string());
        progress.Step();
    }
    progress.Done();
    for (const auto& entry : fs::directory_iterator(options.outDir + "/sounds"))
        if (entry.path().extension() == ".wav" && !files.count(entry.path().filename().string()))
            fs::remove(entry.path());
    WriteJson(options.outDir + "/sounds.json", json{{"sounds", sounds}});
}

int Baker::Run(const BakeOptions& options) {
    try {
        auto start = std::chrono::steady_clock::now();
        std::string text;
        Manifest manifest = Manifest::Load(options.manifestPath, &text);
        std::string mode = options.pictures && options.sounds ? "all" : options.pictures ? "pictures" : "sounds";
        std::string stamp = BakeStamp::For(text, mode);
        if (BakeStamp::Read(options.outDir) == stamp && OutputsExist(options)) {
            std::fprintf(stderr, "assets up to date\n");
            return 0;
        }
        std::vector<std::string> problems = Check(manifest);
        if (!problems.empty()) throw std::runtime_error("manifest: " + problems.front());
        fs::create_directories(options.outDir);
        fs::remove(options.outDir + "/stamp");  // a bake that fails half way must not look finished
        if (options.pictures) BakePictures(manifest, options);
        if (options.sounds) BakeSounds(manifest, options);
        BakeStamp::Write(options.outDir, stamp);
        std::fprintf(stderr, "baked %zu pictures and %zu sounds in %.1f s\n", options.pictures ? manifest.pictures.size() : 0,
                     options.sounds ? manifest.sounds.size() : 0, Since(start));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nkidplay-bake: error: %s\n", e.what());
        return 1;
    }
}

}  // namespace kp::bake
