// baker: a tune written as text ("C4:1 D4:0.5 R:1 C4+E4:2") turned into timed notes.
#pragma once
#include <string>
#include <vector>

namespace kp::bake {

struct ScoreNote {
    double start = 0.0;   // beats from the tune's start
    double length = 0.0;  // beats
    int key = 60;         // MIDI key; middle C (C4) is 60
};

class MelodyScore {
public:
    // Parses the token list; throws std::runtime_error naming the bad token.
    static MelodyScore Parse(const std::string& text);

    const std::vector<ScoreNote>& Notes() const { return notes_; }
    // Length in beats, rests included.
    double Beats() const { return beats_; }

private:
    std::vector<ScoreNote> notes_;
    double beats_ = 0.0;
};

// "C4" -> 60, "F#4" -> 66, "Bb3" -> 58; -1 when the text is not a note name.
int KeyFromName(const std::string& name);

}  // namespace kp::bake
