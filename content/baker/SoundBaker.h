// baker: makes one sound entry, finishes it (trim, fades, level) and writes it as a WAV file.
#pragma once
#include <string>

#include "content/baker/AudioClip.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

class MidiRenderer;
class SpeechRenderer;

struct SoundInfo {
    std::string file;  // relative to the output folder
    int sampleRate = 0;
    int channels = 1;
    long frames = 0;
    double seconds = 0.0;
};

class SoundBaker {
public:
    static constexpr int kSampleRate = 44100;

    // Either renderer may be null when the manifest has no sound of its kind.
    SoundBaker(MidiRenderer* midi, SpeechRenderer* speech) : midi_(midi), speech_(speech) {}

    // Writes outDir/sounds/<name>.wav; throws std::runtime_error.
    SoundInfo Bake(const SoundDef& def, const std::string& outDir);

    // At 44100 Hz, peaking at gain of full scale, with a short fade at the end; trimEnd cuts
    // the trailing silence, trimStart the leading one.
    static AudioClip Finish(AudioClip clip, float gain, bool trimStart, bool trimEnd);

private:
    AudioClip Make(const SoundDef& def);

    MidiRenderer* midi_;
    SpeechRenderer* speech_;
};

}  // namespace kp::bake
