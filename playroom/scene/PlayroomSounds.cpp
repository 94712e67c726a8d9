/*
 * Builds the Play room's list of 51 sound groups, each made from one name by OneClipGroup: nine
 * digits, nine music entries, nine animals, two phone sounds and 22 nursery songs. The list is
 * made anew on every call and returned by value, so no state is kept here. AudioControl plays
 * groups by name, so renaming an entry means changing the code that asks for it too.
 */
#include "kit/Sounds.h"
#include "playroom/scene/PlayroomScene.h"

namespace kp::playroomscene {

std::vector<SoundBank::Group> SoundGroups() {
    using kit::OneClipGroup;
    std::vector<SoundBank::Group> groups;
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) groups.push_back(OneClipGroup(n));
    // These pass 4 as the second argument, where the digits and animals pass none and the phone
    // sounds and songs pass 1.
    for (const char* n : {"music1", "music2", "music3", "music4", "music5", "music6", "music7", "music8", "music9"})
        groups.push_back(OneClipGroup(n, 4));
    for (const char* n : {"bo", "cho", "cu", "de", "ech", "ga", "meo", "soc", "vit"}) groups.push_back(OneClipGroup(n));
    // Three rings, then quiet: a call the child walks away from must not ring on in the menu.
    groups.push_back(OneClipGroup("call", 1));
    groups.push_back(OneClipGroup("messenger", 1));
    for (const char* n : {"baa_baa_black_sheep",
                          "crooked_man",
                          "five_little_ducks",
                          "grand_old_duke",
                          "hickory_dickory_dock",
                          "if_you_are_happy",
                          "im_a_little_teapot",
                          "incy_wincy_spider",
                          "jack_and_jill",
                          "london_bridget",
                          "old_macdonald",
                          "porridge_hot",
                          "ride_a_cock_horse_to_course",
                          "ring_a_ring_of_roses",
                          "round_and_round_the_garden",
                          "row_row_your_boat",
                          "this_old_man",
                          "three_blind_mice",
                          "tom_the_pipers_son",
                          "wheels_on_the_bus",
                          "where_has_my_dog_gone",
                          "yankee_doodle"})
        groups.push_back(OneClipGroup(n, 1));
    return groups;
}

}  // namespace kp::playroomscene
