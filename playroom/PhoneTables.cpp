/*
 * Turns one-based key, caller and song numbers into entries of two constant tables. The lookups
 * check the range first and then subtract one, so a number outside the table gives an empty result
 * instead of a read past the array.
 */
#include "playroom/PhoneTables.h"

namespace kp::phone {

// Row order is the key number: row 0 is key 1. CallerSound reads the same rows, so moving one
// changes the callers as well as the keys.
const std::array<KeyRow, kKeyCount> kKeys = {{
    {"1", "music1", "note1", "bo"},
    {"2", "music2", "note2", "cho"},
    {"3", "music3", "note3", "cu"},
    {"4", "music4", "note4", "de"},
    {"5", "music5", "note5", "ech"},
    {"6", "music6", "note6", "ga"},
    {"7", "music7", "note7", "meo"},
    {"8", "music8", "note8", "soc"},
    {"9", "music9", "note9", "vit"},
}};

// A song's number is its position plus one, so inserting a row renumbers the songs after it.
const std::array<Song, kSongCount> kSongs = {{
    {"baa_baa_black_sheep", "Baa Baa Black Sheep"},
    {"crooked_man", "Crooked Man"},
    {"five_little_ducks", "Five Little Ducks"},
    {"grand_old_duke", "Grand Old Duke"},
    {"hickory_dickory_dock", "Hickory Dickory Dock"},
    {"if_you_are_happy", "If You Are Happy"},
    {"incy_wincy_spider", "Incy Wincy Spider"},
    {"jack_and_jill", "Jack And Jill"},
    {"london_bridget", "London Bridge is Falling Down"},
    {"where_has_my_dog_gone", "Where Has My Little Dog Gone"},
    {"old_macdonald", "Old Macdonald"},
    {"porridge_hot", "Peas Porridge Hot"},
    {"ride_a_cock_horse_to_course", "Ride A Cock Horse"},
    {"ring_a_ring_of_roses", "Ring A Ring Of Roses"},
    {"round_and_round_the_garden", "Round and Round The Garden"},
    {"row_row_your_boat", "Row Row Row Your Boat"},
    {"im_a_little_teapot", "Im A Little _Teapot"},
    {"this_old_man", "This Old Man"},
    {"three_blind_mice", "Three Blind Mice"},
    {"tom_the_pipers_son", "Tom The Pipers Son"},
    {"wheels_on_the_bus", "Wheels on the Bus"},
    {"yankee_doodle", "Yankee Doodle"},
}};

// For example, mode 2 with key 3 gives music3 and note3, while mode 3 gives "cu" for both sound
// and state. The strings are copies owned by the caller.
std::optional<KeyPlay> KeyFor(int mode, int key) {
    if (key < 1 || key > kKeyCount) return std::nullopt;
    const KeyRow& row = kKeys[key - 1];
    switch (mode) {
        case 1: return KeyPlay{std::string(row.digit), std::string(row.digit)};
        case 2: return KeyPlay{std::string(row.noteSound), std::string(row.noteState)};
        default: return KeyPlay{std::string(row.animal), std::string(row.animal)};
    }
}

std::optional<std::string> CallerSound(int caller) {
    if (caller < 1 || caller > kKeyCount) return std::nullopt;
    return std::string(kKeys[caller - 1].animal);
}

// The pointer leads into the constant table, so the caller must not free it.
const Song* SongFor(int number) {
    if (number < 1 || number > kSongCount) return nullptr;
    return &kSongs[number - 1];
}

}  // namespace kp::phone
