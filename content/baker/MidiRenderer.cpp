/*
 * Renders single notes and whole tunes to mono clips with one FluidSynth synthesizer that lives as
 * long as the renderer. Note and Melody both reset the synthesizer, choose programs, build a list
 * of on and off events stamped in sample frames, and hand it to Render. Render sorts the list,
 * produces audio up to each event before sending it, then lets the sound die away. The
 * synthesizer's state carries over between calls, so the reset has to come before the programs are
 * chosen.
 */
#include "content/baker/MidiRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include <fluidsynth.h>

#include "content/baker/MelodyScore.h"

namespace kp::bake {

struct MidiRenderer::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int font = -1;
    // The synthesizer uses the settings, so it goes first. The null checks cover a constructor
    // that threw halfway, when synth_ is already a full member and gets destroyed.
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

namespace {
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

void Quiet(int, const char*, void*) {}
}  // namespace

MidiRenderer::MidiRenderer(const std::string& soundfontPath, int sampleRate)
    : synth_(std::make_unique<Synth>()), sampleRate_(sampleRate) {
    if (!std::filesystem::exists(soundfontPath))
        throw std::runtime_error("missing soundfont " + soundfontPath +
                                 " (install the Debian package fluid-soundfont-gm)");
    // FluidSynth prints warnings about the sample rate and unused settings; the baker reports its own errors.
    static std::once_flag quiet;
    // Log handlers are global to the process, so one call serves every renderer; the error and
    // panic levels are left alone.
    std::call_once(quiet, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, Quiet, nullptr);
    });
    // The settings are filled in before new_fluid_synth, which reads the sample rate when it
    // creates the synthesizer.
    synth_->settings = new_fluid_settings();
    fluid_settings_setnum(synth_->settings, "synth.sample-rate", double(sampleRate));
    fluid_settings_setnum(synth_->settings, "synth.gain", 0.6);
    fluid_settings_setint(synth_->settings, "synth.polyphony", 256);
    fluid_settings_setint(synth_->settings, "synth.reverb.active", 1);
    fluid_settings_setint(synth_->settings, "synth.chorus.active", 0);
    fluid_settings_setnum(synth_->settings, "synth.reverb.room-size", 0.3);
    fluid_settings_setnum(synth_->settings, "synth.reverb.level", 0.25);
    synth_->synth = new_fluid_synth(synth_->settings);
    if (!synth_->synth) throw std::runtime_error("FluidSynth: cannot create a synthesizer");
    synth_->font = fluid_synth_sfload(synth_->synth, soundfontPath.c_str(), 1);
    if (synth_->font == FLUID_FAILED) throw std::runtime_error("FluidSynth cannot load soundfont " + soundfontPath);
}

// Defaulted here, where Synth is complete, because unique_ptr needs the full type to delete it.
MidiRenderer::~MidiRenderer() = default;

void MidiRenderer::SelectProgram(int channel, int bank, int program) {
    fluid_synth_program_select(synth_->synth, channel, synth_->font, bank, program);
}

AudioClip MidiRenderer::Note(const NoteDef& note) {
    int channel = note.bank == kDrumBank ? kDrumChannel : 0;
    fluid_synth_system_reset(synth_->synth);
    SelectProgram(channel, note.bank, note.program);
    // At least one frame: an off at frame 0 would sort ahead of its own note on, and the note
    // would never be released.
    long off = std::max(1L, long(std::lround(note.duration * float(sampleRate_))));
    return Render({{0, channel, note.key, note.velocity}, {off, channel, note.key, 0}}, 2.5f);
}

AudioClip MidiRenderer::Melody(const MelodyDef& melody) {
    fluid_synth_system_reset(synth_->synth);
    double secondsPerBeat = 60.0 / double(melody.tempo);
    std::vector<Event> events;
    double tuneBeats = 0.0;
    std::vector<MelodyScore> scores;
    // All voices are parsed before any event is made, since each repeat starts after the longest
    // voice. With voices of 4 and 3 beats, both begin their second round at beat 4.
    for (const VoiceDef& voice : melody.voices) {
        scores.push_back(MelodyScore::Parse(voice.notes));
        tuneBeats = std::max(tuneBeats, scores.back().Beats());
    }
    int nextChannel = 0;
    for (std::size_t v = 0; v < melody.voices.size(); ++v) {
        const VoiceDef& voice = melody.voices[v];
        int channel = voice.bank == kDrumBank ? kDrumChannel : nextChannel++;
        // Channel 9 is kept for percussion: the tenth melodic voice draws 9 and moves on to 10.
        if (channel == kDrumChannel && voice.bank != kDrumBank) channel = nextChannel++;
        SelectProgram(channel, voice.bank, voice.program);
        for (int r = 0; r < melody.repeat; ++r) {
            for (const ScoreNote& n : scores[v].Notes()) {
                // At tempo 120, a note at beat 1.5 in the second round of a 4-beat tune starts at
                // (4 + 1.5) * 0.5 = 2.75 s, frame 121275 at 44100 Hz.
                double start = (double(r) * tuneBeats + n.start) * secondsPerBeat;
                // Release a little early so repeated notes are heard as two.
                double end = start + std::max(0.05, n.length * secondsPerBeat * 0.9);
                events.push_back({long(std::lround(start * sampleRate_)), channel, n.key, voice.velocity});
                events.push_back({long(std::lround(end * sampleRate_)), channel, n.key, 0});
            }
        }
    }
    return Render(std::move(events), 3.0f);
}

AudioClip MidiRenderer::Render(std::vector<Event> events, float maxTailSeconds) {
    // At equal times, note offs go first so a repeated key restarts cleanly.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.velocity < b.velocity;
    });
    AudioClip clip;
    clip.sampleRate = sampleRate_;
    std::vector<float> left, right;
    long now = 0;
    auto renderTo = [&](long frame) {
        // Events on the same frame give a count of 0, so chord notes start with no audio between
        // them.
        long count = frame - now;
        if (count <= 0) return;
        left.resize(std::size_t(count)), right.resize(std::size_t(count));
        fluid_synth_write_float(synth_->synth, int(count), left.data(), 0, 1, right.data(), 0, 1);
        for (long i = 0; i < count; ++i) clip.samples.push_back(0.5f * (left[std::size_t(i)] + right[std::size_t(i)]));
        now = frame;
    };
    for (const Event& e : events) {
        renderTo(e.frame);
        if (e.velocity > 0)
            fluid_synth_noteon(synth_->synth, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(synth_->synth, e.channel, e.key);
    }
    // Let the release and the reverb ring out, in blocks, until quiet.
    const long block = 2048;
    // Whole blocks are rendered, so the tail may pass this limit by less than 2048 frames.
    long tailEnd = now + long(maxTailSeconds * float(sampleRate_));
    while (now < tailEnd) {
        std::size_t before = clip.samples.size();
        renderTo(now + block);
        float peak = 0.0f;
        for (std::size_t i = before; i < clip.samples.size(); ++i) peak = std::max(peak, std::fabs(clip.samples[i]));
        if (peak < 1e-4f) break;
    }
    return clip;
}

}  // namespace kp::bake
