// english/scene: the builder of the "LearnEnglish" scene (the topic menu and the word game) and
// what it adds to the app.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "minigames/english/Data_LearnEnglish.h"

namespace kp {
class RecordFields;
class World;
}  // namespace kp

namespace kp::englishscene {

// Letter places and letter keys on the word screen: the longest word a list may hold.
constexpr int kLetterPlaces = 8;
// The baked picture and spoken word of a word are these prefixes and the word in lower case.
constexpr std::string_view kPicturePrefix = "en_word_";
constexpr std::string_view kSpeechPrefix = "en_say_";

// One entry of a word list as the file holds it (the spoken text is the baker's).
struct WordEntry {
    std::string word;
    std::string picture;  // the emoji the baker draws
    void Fields(RecordFields& fields);
};

// The word list files, in topic order (0 fruit ... 4 personal belongings).
struct TopicList {
    std::string_view file;
    std::string_view text;
};
const std::vector<TopicList>& TopicLists();
// The words of a list as the game plays them: each with its baked picture and clip.
std::vector<Data_LearnEnglish> Words(const TopicList& list);
std::vector<WordEntry> Entries(const TopicList& list);

void BuildLearnEnglish(World& w);
// Shows the live minigame again, on its topic menu; false when none lives.
bool ReshowLearnEnglish(int id);

}  // namespace kp::englishscene
