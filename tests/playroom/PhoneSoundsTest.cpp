#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/SoundGroups.h"
#include "playroom/PhoneTables.h"

namespace kp::test {
namespace {

// Every name the phone hands to the sound operations is a group of the app's sound bank: a
// renamed or missing group would make a key, a caller or a song silent without any error.
TEST(PhoneSounds, EverySoundThePhonePlaysIsAGroupOfTheSoundBank) {
    std::set<std::string> groups;
    for (const SoundBank::Group& g : content::SoundGroups()) groups.insert(g.name);

    std::set<std::string> played{"call", "messenger"};
    for (int mode : {1, 2, 3})
        for (int key = 1; key <= phone::kKeyCount; ++key) played.insert(phone::KeyFor(mode, key)->sound);
    for (int caller = 1; caller <= phone::kKeyCount; ++caller) played.insert(*phone::CallerSound(caller));
    for (int number = 1; number <= phone::kSongCount; ++number)
        played.insert(std::string(phone::SongFor(number)->sound));

    ASSERT_EQ(played.size(), 2u + 27u + phone::kSongCount);  // callers reuse the animal keys' names
    for (const std::string& name : played) EXPECT_TRUE(groups.count(name)) << name;
}

}  // namespace
}  // namespace kp::test
