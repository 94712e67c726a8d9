// baker: how loud a clip sounds (integrated loudness after ITU-R BS.1770: K-weighted, gated
// 400 ms blocks), its trailing silence, and levelling a clip to a loudness target.
#pragma once
#include <vector>

#include "content/baker/Manifest.h"

namespace kp::bake {

struct Loudness {
    // Below every target: what a silent clip measures.
    static constexpr double kSilent = -120.0;
    // Never louder than this at any sample (dBFS).
    static constexpr double kCeilingDb = -1.0;
    // Samples whose 10 ms window stays under this (dBFS) are silence.
    static constexpr double kSilenceDb = -55.0;
    // How far a levelled clip may land from its target, in dB.
    static constexpr double kTolerance = 1.0;

    // Integrated loudness in LUFS of mono samples at `rate` Hz; kSilent for silence. A clip
    // shorter than one block is measured as one block.
    static double Integrated(const std::vector<float>& samples, int rate);
    // Seconds from the end of the last window louder than kSilenceDb to the clip's end.
    static double TrailingSilence(const std::vector<float>& samples, int rate);
    // Cuts the trailing silence, keeping `keepSeconds` of it.
    static void TrimEnd(std::vector<float>& samples, int rate, double keepSeconds);
    // Brings the clip to `targetLufs`, its peaks held under kCeilingDb by a soft limiter that
    // only touches the loudest samples. A silent clip is left alone.
    static void Level(std::vector<float>& samples, int rate, double targetLufs);

    // The loudness every clip of a kind is levelled to: clips that follow one another (a note,
    // then praise; a call, then the animal's name) land within a few dB of each other.
    static double Target(SoundDef::Kind kind);
};

}  // namespace kp::bake
