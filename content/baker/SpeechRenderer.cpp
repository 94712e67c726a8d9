/*
 * Runs espeak-ng in synchronous mode and gathers its speech as float samples. The constructor
 * starts the library and registers Collect; Speak then passes its clip's sample vector as user
 * data, and Collect appends each block to it.
 */
#include "content/baker/SpeechRenderer.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace kp::bake {
namespace {

// The wav pointer is null once synthesis ends. Returning 0 tells espeak-ng to carry on. Dividing
// by 32768 maps -32768 to -1.0 and 16384 to 0.5.
int Collect(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events) {
        auto* out = static_cast<std::vector<float>*>(events->user_data);
        for (int i = 0; i < count; ++i) out->push_back(float(wav[i]) / 32768.0f);
    }
    return 0;
}

}  // namespace

SpeechRenderer::SpeechRenderer() {
    // Without the last flag espeak-ng would exit the whole process when its data is missing, and
    // there would be no error to throw.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) throw std::runtime_error("espeak-ng cannot start (install the Debian package espeak-ng-data)");
    sampleRate_ = rate;
    espeak_SetSynthCallback(Collect);
}

SpeechRenderer::~SpeechRenderer() { espeak_Terminate(); }

AudioClip SpeechRenderer::Speak(const SpeechDef& speech) {
    if (espeak_SetVoiceByName(speech.voice.c_str()) != EE_OK)
        throw std::runtime_error("espeak-ng has no voice \"" + speech.voice + "\"");
    // These settings belong to the library and outlast the call, so they are set again for each
    // text.
    espeak_SetParameter(espeakPITCH, speech.pitch, 0);
    espeak_SetParameter(espeakRANGE, speech.range, 0);
    espeak_SetParameter(espeakRATE, speech.speed, 0);
    AudioClip clip;
    clip.sampleRate = sampleRate_;
    espeak_ERROR err = espeak_Synth(speech.text.c_str(), speech.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                    nullptr, &clip.samples);
    if (err != EE_OK) throw std::runtime_error("espeak-ng failed to speak \"" + speech.text + "\"");
    espeak_Synchronize();
    return clip;
}

}  // namespace kp::bake
