#include "content/baker/Baker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/baker/AtlasPacker.h"
#include "content/baker/BakeStamp.h"
#include "content/baker/EffectSynth.h"
#include "content/baker/GlyphRenderer.h"
#include "content/baker/MelodyScore.h"
#include "content/baker/MidiRenderer.h"
#include "content/baker/PictureBaker.h"
#include "content/baker/PngFile.h"
#include "content/baker/ProgressBar.h"
#include "content/baker/ShapePainter.h"
#include "content/baker/SoundBaker.h"
#include "content/baker/SpeechRenderer.h"
#include "content/baker/WorkPool.h"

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
    for (int side = 256; side < options.pageSize; side *= 2) {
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
            if (!ShapePainter::Knows(s.kind))
                problems.push_back("picture " + p.name + ": unknown shape kind " + s.kind);
    for (const SoundDef& s : manifest.sounds)
        if (s.kind == SoundDef::Kind::Effect && !EffectSynth::Knows(s.effect))
            problems.push_back("sound " + s.name + ": unknown effect " + s.effect);
    return problems;
}

namespace {

// The pictures of one bake: Job on any worker, each with fonts of its own, Finish once all
// are done.
class PictureBake {
public:
    PictureBake(const Manifest& manifest, const BakeOptions& options, unsigned workers)
        : manifest_(manifest), options_(options), glyphs_(workers), images_(manifest.pictures.size()) {
        glyphs_[0] = std::make_unique<GlyphRenderer>(Fonts());  // a missing font fails here, before any work
    }
    std::size_t size() const { return images_.size(); }
    void Job(std::size_t i, unsigned worker) {
        if (!glyphs_[worker]) glyphs_[worker] = std::make_unique<GlyphRenderer>(Fonts());
        images_[i] = PictureBaker(*glyphs_[worker]).Bake(manifest_.pictures[i]);
        const PictureDef& def = manifest_.pictures[i];
        if (!def.file.empty()) {
            const Image& image = images_[i];
            std::vector<std::uint8_t> rgba(std::size_t(image.Width()) * std::size_t(image.Height()) * 4, 0);
            image.ToRgba8(rgba.data(), image.Width() * 4);
            const std::filesystem::path path = std::filesystem::path(options_.outDir) / def.file;
            std::filesystem::create_directories(path.parent_path());
            PngFile::Write(path.string(), rgba, image.Width(), image.Height());
        }
    }
    void Finish(const WorkPool& pool);

private:
    FontPaths Fonts() const { return FontPaths{options_.emojiFont, options_.labelFont}; }

    const Manifest& manifest_;
    const BakeOptions& options_;
    std::vector<std::unique_ptr<GlyphRenderer>> glyphs_;  // per worker, made on first use
    std::vector<Image> images_;
};

// Each group is packed onto pages of its own; pages are numbered across the groups in order.
void PictureBake::Finish(const WorkPool& pool) {
    struct Page {
        int width, height;
    };
    std::vector<Page> pages;
    std::vector<PackedRect> placed(images_.size());
    json groups = json::array();
    for (std::size_t g = 0; g < manifest_.groups.size(); ++g) {
        std::vector<std::size_t> members;
        std::vector<std::pair<int, int>> sizes;
        for (std::size_t i = 0; i < manifest_.pictures.size(); ++i)
            if (manifest_.pictures[i].group == g) {
                members.push_back(i);
                sizes.emplace_back(manifest_.pictures[i].width, manifest_.pictures[i].height);
            }
        if (members.empty()) continue;
        std::vector<PackedRect> rects;
        const AtlasPacker packer = PackPages(sizes, options_, rects);
        const int first = int(pages.size());
        json pageList = json::array();
        for (int page = 0; page < packer.Pages(); ++page) {
            pages.push_back({packer.PageWidth(), packer.PageHeight(page)});
            pageList.push_back(first + page);
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            placed[members[k]] = rects[k];
            placed[members[k]].page += first;
        }
        groups.push_back(
            {{"name", manifest_.groups[g].name}, {"pages", pageList}, {"resident", manifest_.groups[g].resident}});
    }
    json index;
    index["pages"] = json::array();
    for (std::size_t page = 0; page < pages.size(); ++page)
        index["pages"].push_back(
            {{"file", PageFile(int(page))}, {"width", pages[page].width}, {"height", pages[page].height}});
    index["groups"] = groups;
    // Compressing a page is slow: the pages are written side by side.
    pool.Run(pages.size(), [&](std::size_t page, unsigned) {
        const int width = pages[page].width, height = pages[page].height;
        std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
        for (std::size_t i = 0; i < images_.size(); ++i) {
            const PackedRect& r = placed[i];
            if (r.page != int(page)) continue;
            images_[i].ToRgba8(rgba.data() + (std::size_t(r.y) * std::size_t(width) + std::size_t(r.x)) * 4, width * 4);
        }
        PngFile::Write(options_.outDir + "/" + PageFile(int(page)), rgba, width, height);
    });
    json pictures = json::object();
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const PackedRect& r = placed[i];
        pictures[manifest_.pictures[i].name] = {{"page", r.page}, {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    }
    index["pictures"] = pictures;
    for (std::size_t page = pages.size();; ++page) {  // pages left over from a larger earlier bake
        fs::path stale = fs::path(options_.outDir) / PageFile(int(page));
        if (!fs::exists(stale)) break;
        fs::remove(stale);
    }
    WriteJson(options_.outDir + "/atlas.json", index);
}

// Speech, and an effect followed by spoken words, go to the one worker that speaks.
bool SpeaksWords(const SoundDef& s) { return s.kind == SoundDef::Kind::Speech || !s.say.empty(); }

// The sounds of one bake. Notes and tunes are rendered in a fixed number of lanes, each a list
// of sounds on a FluidSynth synthesiser of its own: a synthesiser's output depends on what it
// rendered before, so the same lanes on any number of cores give the same files. Speech goes
// through espeak-ng's global state, so one worker speaks.
class SoundBake {
public:
    static constexpr std::size_t kLanes = 12;

    SoundBake(const Manifest& manifest, const BakeOptions& options)
        : manifest_(manifest), options_(options), infos_(manifest.sounds.size()) {
        bool speech = false;
        for (const SoundDef& s : manifest.sounds) speech |= SpeaksWords(s);
        if (speech) speech_ = std::make_unique<SpeechRenderer>();
        DealLanes();
        fs::create_directories(options.outDir + "/sounds");
    }
    const std::vector<std::size_t>& Lane(std::size_t lane) const { return lanes_[lane]; }
    // The notes and tunes dealt longest first, each to the lane with the least work so far: the
    // lanes end at about the same time.
    void DealLanes();
    // Renders a lane's notes and tunes in order, calling `done` after each.
    void Midi(std::size_t lane, const std::function<void()>& done);
    void Speech(std::size_t i) {
        infos_[i] = SoundBaker(nullptr, speech_.get()).Bake(manifest_.sounds[i], options_.outDir);
    }
    void Effect(std::size_t i) { infos_[i] = SoundBaker(nullptr, nullptr).Bake(manifest_.sounds[i], options_.outDir); }
    void Finish();

private:
    const Manifest& manifest_;
    const BakeOptions& options_;
    std::vector<SoundInfo> infos_;
    std::array<std::vector<std::size_t>, kLanes> lanes_;
    std::array<std::unique_ptr<MidiRenderer>, kLanes> midi_;
    std::once_flag firstLoad_;
    std::unique_ptr<SpeechRenderer> speech_;
};

// Seconds of synthesiser output a sound asks for, times its voices: what its rendering costs.
double RenderCost(const SoundDef& s) {
    constexpr double kTail = 1.5;  // about what a release and the reverb ring on
    if (s.kind == SoundDef::Kind::Note) return double(s.note.duration) + kTail;
    double beats = 0;
    for (const VoiceDef& v : s.melody.voices) beats = std::max(beats, MelodyScore::Parse(v.notes).Beats());
    const double seconds = beats * std::max(1, s.melody.repeat) * 60.0 / std::max(1.0, double(s.melody.tempo));
    return (seconds + kTail) * double(std::max<std::size_t>(1, s.melody.voices.size()));
}

void SoundBake::DealLanes() {
    std::vector<std::pair<double, std::size_t>> work;  // cost, sound
    for (std::size_t i = 0; i < manifest_.sounds.size(); ++i)
        if (manifest_.sounds[i].kind == SoundDef::Kind::Melody || manifest_.sounds[i].kind == SoundDef::Kind::Note)
            work.emplace_back(RenderCost(manifest_.sounds[i]), i);
    std::stable_sort(work.begin(), work.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::array<double, kLanes> load{};
    for (const auto& [cost, i] : work) {
        const std::size_t lane = std::size_t(std::min_element(load.begin(), load.end()) - load.begin());
        load[lane] += cost;
        lanes_[lane].push_back(i);
    }
}

void SoundBake::Midi(std::size_t lane, const std::function<void()>& done) {
    if (lanes_[lane].empty()) return;
    {
        // The first load alone: loaded side by side, each would read its own copy of the samples
        // instead of sharing the first one's through FluidSynth's sample cache. The others then
        // load side by side. The synthesisers live to the end of the bake, since the cache drops
        // the samples with the last of them.
        std::call_once(firstLoad_, [&] { midi_[lane] = std::make_unique<MidiRenderer>(options_.soundfont); });
        if (!midi_[lane]) midi_[lane] = std::make_unique<MidiRenderer>(options_.soundfont);
    }
    for (std::size_t i : lanes_[lane]) {
        infos_[i] = SoundBaker(midi_[lane].get(), nullptr).Bake(manifest_.sounds[i], options_.outDir);
        done();
    }
}

void SoundBake::Finish() {
    json sounds = json::object();
    std::set<std::string> files;
    for (std::size_t i = 0; i < infos_.size(); ++i) {
        const SoundInfo& info = infos_[i];
        sounds[manifest_.sounds[i].name] = {{"file", info.file},
                                            {"sample_rate", info.sampleRate},
                                            {"channels", info.channels},
                                            {"frames", info.frames},
                                            {"seconds", info.seconds}};
        files.insert(fs::path(info.file).filename().string());
    }
    for (const auto& entry : fs::directory_iterator(options_.outDir + "/sounds"))
        if (entry.path().extension() == ".wav" && !files.count(entry.path().filename().string()))
            fs::remove(entry.path());
    WriteJson(options_.outDir + "/sounds.json", json{{"sounds", sounds}});
}

// A list of jobs that several workers take from, first come first served.
template <class Job>
class Queue {
public:
    void Add(Job job) { jobs_.push_back(std::move(job)); }
    // Runs jobs on this worker until none is left (or `stop`); each job runs once.
    void Drain(unsigned worker, const std::atomic<bool>& stop) {
        for (std::size_t i; !stop && (i = next_++) < jobs_.size();) jobs_[i](worker);
    }

private:
    std::vector<Job> jobs_;
    std::atomic<std::size_t> next_{0};
};

}  // namespace

// Pictures and sounds are baked side by side on every core: the first workers take the lanes
// of notes and tunes, the next one the words, and every worker ends on the pictures and effects.
void Baker::Bake(const Manifest& manifest, const BakeOptions& options) {
    const WorkPool pool(options.jobs);
    const unsigned threads = pool.threads();
    const unsigned synths = threads == 1 ? 1 : std::min(unsigned(SoundBake::kLanes), threads - 1);
    const unsigned speaker = threads == 1 ? 0 : synths;
    std::optional<PictureBake> pictures;
    std::optional<SoundBake> sounds;
    if (options.pictures) pictures.emplace(manifest, options, threads);
    if (options.sounds) sounds.emplace(manifest, options);

    ProgressBar progress(pictures && sounds ? "pictures and sounds"
                         : pictures         ? "pictures"
                                            : "sounds",
                         int((pictures ? manifest.pictures.size() : 0) + (sounds ? manifest.sounds.size() : 0)));
    std::mutex progressMutex;
    auto step = [&] {
        std::lock_guard lock(progressMutex);
        progress.Step();
    };
    using Job = std::function<void(unsigned worker)>;
    Queue<Job> lanes, speech, any;
    if (sounds) {
        for (std::size_t lane = 0; lane < SoundBake::kLanes; ++lane)
            lanes.Add([&, lane](unsigned) { sounds->Midi(lane, step); });
        for (std::size_t i = 0; i < manifest.sounds.size(); ++i) {
            const SoundDef& s = manifest.sounds[i];
            if (SpeaksWords(s))
                speech.Add([&, i](unsigned) {
                    sounds->Speech(i);
                    step();
                });
            else if (s.kind == SoundDef::Kind::Effect)
                any.Add([&, i](unsigned) {
                    sounds->Effect(i);
                    step();
                });
        }
    }
    if (pictures)
        for (std::size_t i = 0; i < pictures->size(); ++i)
            any.Add([&, i](unsigned worker) {
                pictures->Job(i, worker);
                step();
            });
    pool.OnEach([&](unsigned worker, const std::atomic<bool>& stop) {
        if (worker < synths) lanes.Drain(worker, stop);
        if (worker == speaker) speech.Drain(worker, stop);
        any.Drain(worker, stop);
    });
    progress.Done();
    if (pictures) pictures->Finish(pool);
    if (sounds) sounds->Finish();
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
        Bake(manifest, options);
        BakeStamp::Write(options.outDir, stamp);
        std::fprintf(stderr, "baked %zu pictures and %zu sounds in %.1f s\n",
                     options.pictures ? manifest.pictures.size() : 0, options.sounds ? manifest.sounds.size() : 0,
                     Since(start));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nkidplay-bake: error: %s\n", e.what());
        return 1;
    }
}

}  // namespace kp::bake
