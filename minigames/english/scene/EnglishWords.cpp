/*
 * Turns the word list texts from the included headers into the words the game plays. TopicLists
 * names the five texts, Entries parses one of them, and Words adds the picture name and spoken
 * clip to each usable entry.
 */
#include <algorithm>
#include <cctype>

#include "engine/storage/RecordFields.h"
#include "kit/ContentList.h"
#include "kit/Sounds.h"
#include "minigames/english/scene/EnglishScene.h"
#include "minigames/english/words/animals.json.h"
#include "minigames/english/words/belongings.json.h"
#include "minigames/english/words/fitments.json.h"
#include "minigames/english/words/food.json.h"
#include "minigames/english/words/fruit.json.h"

namespace kp::englishscene {

void WordEntry::Fields(RecordFields& fields) {
    fields.Field("word", word);
    fields.Field("picture", picture);
}

const std::vector<TopicList>& TopicLists() {
    namespace lists = kp::lists::english;
    // The position is the topic number by which BuildLearnEnglish picks a list.
    static const std::vector<TopicList> topics = {
        {"words/fruit.json", lists::fruit},           {"words/fitments.json", lists::fitments},
        {"words/animals.json", lists::animals},       {"words/food.json", lists::food},
        {"words/belongings.json", lists::belongings},
    };
    return topics;
}

std::vector<WordEntry> Entries(const TopicList& list) {
    return kit::ContentList::Parse<WordEntry>(list.text, "words", list.file);
}

std::vector<Data_LearnEnglish> Words(const TopicList& list) {
    std::vector<Data_LearnEnglish> words;
    for (const WordEntry& entry : Entries(list)) {
        if (entry.word.empty()) continue;  // unreadable (logged); the bake refuses such a list anyway
        // Only this copy is lowered; the word on screen keeps its spelling. The lambda takes
        // unsigned char because tolower is undefined for negative values.
        std::string lower = entry.word;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // For "Apple" the clip is "en_say_apple" and the picture "en_word_apple".
        words.push_back(
            {entry.word, kit::BakedClip(std::string(kSpeechPrefix) + lower), std::string(kPicturePrefix) + lower});
    }
    return words;
}

}  // namespace kp::englishscene
