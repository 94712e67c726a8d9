// baker: notes and tunes rendered offline through FluidSynth and a General MIDI soundfont.
#pragma once
#include <memory>
#include <string>

#include "content/baker/AudioClip.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

class MidiRenderer {
public:
    // Loads the soundfont once; throws std::runtime_error naming the Debian package when it is missing.
    explicit MidiRenderer(const std::string& soundfontPath, int sampleRate = 44100);
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    AudioClip Note(const NoteDef& note);
    AudioClip Melody(const MelodyDef& melody);

private:
    struct Event {
        long frame;
        int channel;
        int key;
        int velocity;  // 0: note off
    };
    AudioClip Render(std::vector<Event> events, float maxTailSeconds);
    void SelectProgram(int channel, int bank, int program);

    struct Synth;
    std::unique_ptr<Synth> synth_;
    int sampleRate_;
};

}  // namespace kp::bake
