/*
 * Turns a line of note tokens into notes with a start and length in beats. Parse walks the tokens
 * once, keeping the time so far in beats_, and asks KeyFromName for the key of each pitch. Bad
 * input ends the parse with an exception, so a returned score has at least one note.
 */
#include "content/baker/MelodyScore.h"

#include <array>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace kp::bake {

int KeyFromName(const std::string& name) {
    static constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int key = kSemitone[std::size_t(letter - 'A')];
    std::size_t at = 1;
    if (name[at] == '#')
        key += 1, ++at;
    else if (name[at] == 'b')
        key -= 1, ++at;
    // Exactly one octave digit must end the name. The length test comes first, so a bare "C#" is
    // refused before a digit is looked for.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
    // Cb4 gives (4 + 1) * 12 - 1 = 59, the same key as B3.
    int midi = (name[at] - '0' + 1) * 12 + key;
    return (midi >= 0 && midi <= 127) ? midi : -1;
}

MelodyScore MelodyScore::Parse(const std::string& text) {
    MelodyScore score;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;  // bar lines are for the reader
        auto colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("melody: token \"" + token + "\" lacks :beats");
        std::string pitch = token.substr(0, colon);
        std::string beatsText = token.substr(colon + 1);
        char* end = nullptr;
        double beats = std::strtod(beatsText.c_str(), &end);
        // Written as !(beats > 0.0) so that NaN, which strtod accepts, fails too.
        if (beatsText.empty() || *end != '\0' || !(beats > 0.0) || beats > 64.0)
            throw std::runtime_error("melody: bad beats in \"" + token + "\"");
        if (pitch != "R") {
            std::size_t from = 0;
            // The <= lets "C4+" reach an empty last name, which KeyFromName refuses.
            while (from <= pitch.size()) {
                std::size_t plus = pitch.find('+', from);
                std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                int key = KeyFromName(one);
                if (key < 0) throw std::runtime_error("melody: bad note \"" + one + "\" in \"" + token + "\"");
                score.notes_.push_back(ScoreNote{score.beats_, beats, key});
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        // Advances once per token, so the notes of a chord share one start.
        score.beats_ += beats;
    }
    if (score.notes_.empty()) throw std::runtime_error("melody: no notes");
    return score;
}

}  // namespace kp::bake
