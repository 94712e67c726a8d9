#include "content/SoundGroups.h"

namespace kp::content {
namespace {

// A group of one clip of the same name; `limit` voices at once (0: no limit).
SoundBank::Group One(const char* name, int limit = 2, bool loop = false, float volume = 1.f) {
    SoundBank::Group g;
    g.name = name;
    g.clips = {name};
    g.voiceLimit = limit;
    g.loop = loop;
    g.volume = volume;
    return g;
}

std::vector<SoundBank::Group> Build() {
    std::vector<SoundBank::Group> groups;
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) groups.push_back(One(n));
    for (const char* n : {"music1", "music2", "music3", "music4", "music5", "music6", "music7", "music8", "music9"})
        groups.push_back(One(n, 4));
    for (const char* n : {"bo", "cho", "cu", "de", "ech", "ga", "meo", "soc", "vit"}) groups.push_back(One(n));
    // Three rings, then quiet: a call the child walks away from must not ring on in the menu.
    groups.push_back(One("call", 1));
    groups.push_back(One("messenger", 1));
    for (const char* n :
         {"baa_baa_black_sheep", "crooked_man", "five_little_ducks", "grand_old_duke", "hickory_dickory_dock",
          "if_you_are_happy", "im_a_little_teapot", "incy_wincy_spider", "jack_and_jill", "london_bridget",
          "old_macdonald", "porridge_hot", "ride_a_cock_horse_to_course", "ring_a_ring_of_roses",
          "round_and_round_the_garden", "row_row_your_boat", "this_old_man", "three_blind_mice",
          "tom_the_pipers_son", "wheels_on_the_bus", "where_has_my_dog_gone", "yankee_doodle"})
        groups.push_back(One(n, 1));
    groups.push_back(One("menu1", 1, true, 0.6f));
    return groups;
}

}  // namespace

const std::vector<SoundBank::Group>& SoundGroups() {
    static const std::vector<SoundBank::Group> groups = Build();
    return groups;
}

}  // namespace kp::content
