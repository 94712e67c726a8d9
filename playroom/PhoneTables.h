// playroom: the baby phone's data: what each key plays in each mode, the callers' voices and the songs.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kp::phone {

inline constexpr int kKeyCount = 9;
inline constexpr int kSongCount = 22;

struct KeyRow {
    std::string_view digit;      // mode 1: sound and screen state
    std::string_view noteSound;  // mode 2 sound
    std::string_view noteState;  // mode 2 screen state
    std::string_view animal;     // mode 3: sound and screen state
};
extern const std::array<KeyRow, kKeyCount> kKeys;

struct Song {
    std::string_view sound;
    std::string_view title;
};
extern const std::array<Song, kSongCount> kSongs;

struct KeyPlay {
    std::string sound;
    std::string state;
};
// The sound and screen state of key 1..9 in a stored mode (1 digits, 2 notes, anything else
// animals); nothing for a key outside 1..9.
std::optional<KeyPlay> KeyFor(int mode, int key);

// The caller's voice (the animal column by caller number 1..9); nothing for any other number.
std::optional<std::string> CallerSound(int caller);

// The song of number 1..22; nothing for any other number.
const Song* SongFor(int number);

}  // namespace kp::phone
