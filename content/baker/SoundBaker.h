// baker: makes one sound entry, finishes it (loudness, trim, fade) and writes it as a WAV file.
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

    // Silence kept after a clip's last sound, and between a call and the name said after it.
    static constexpr double kKeptTail = 0.03;
    static constexpr double kJoinGap = 0.2;

    // At 44100 Hz, levelled to `targetLufs` (peaks under -1 dBFS), its trailing silence cut,
    // with a short fade at the end; trimStart cuts the leading silence too.
    static AudioClip Finish(AudioClip clip, double targetLufs, bool trimStart);
    // The loudness a sound is levelled to: its kind's target, moved by its gain.
    static double TargetOf(const SoundDef& def);

private:
    AudioClip Make(const SoundDef& def);
    AudioClip Speak(const std::string& text, double targetLufs);
    static AudioClip Join(const AudioClip& first, const AudioClip& then);

    MidiRenderer* midi_;
    SpeechRenderer* speech_;
};

}  // namespace kp::bake
