// The word lists as shipped: what a parent may edit is checked here and by the bake.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "minigames/english/scene/EnglishScene.h"
#include "tests/minigames/english/EnglishTest.h"

namespace kp::test {
namespace {

using ::testing::UnorderedElementsAreArray;

TEST(EnglishContent, EveryTopicHoldsTenOrMoreCapitalWordsThatFitTheLetterPlaces) {
    LogCapture log;
    const auto& topics = englishscene::TopicLists();
    ASSERT_EQ(topics.size(), static_cast<std::size_t>(Lean_English::kTopicCount));
    for (const auto& topic : topics) {
        SCOPED_TRACE(topic.file);
        const auto entries = englishscene::Entries(topic);
        EXPECT_GE(entries.size(), 10u);
        std::set<std::string> seen;
        for (const auto& e : entries) {
            EXPECT_FALSE(e.word.empty());
            // size() counts bytes; that equals the number of letters because the next check admits
            // A to Z alone.
            EXPECT_LE(e.word.size(), static_cast<std::size_t>(englishscene::kLetterPlaces)) << e.word;
            for (char c : e.word) EXPECT_TRUE(c >= 'A' && c <= 'Z') << e.word;
            EXPECT_FALSE(e.picture.empty()) << e.word;
            EXPECT_TRUE(seen.insert(e.word).second) << e.word << " twice";
        }
    }
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

class EnglishShuffleTest : public EnglishTest {};

TEST_F(EnglishShuffleTest, EveryWordOfTheContentIsDealtAsAPermutationOfItsLetters) {
    // No frame is run: the two calls in the loop deal the letters directly, without opening a
    // topic.
    BuildTree();
    for (std::uint64_t seed : {1u, 7u, 2024u}) {
        world->random().Seed(seed);
        for (const auto& topic : englishscene::TopicLists())
            for (const Data_LearnEnglish& word : englishscene::Words(topic)) {
                SCOPED_TRACE(word.name);
                game->Cut_text(word.name);
                game->Show_Txt();
                // The matcher counts repeats, so a word with two Ps must be dealt exactly two Ps.
                EXPECT_THAT(game->list_txtrandom, UnorderedElementsAreArray(game->list_txt));
                EXPECT_EQ(game->list_txt.size(), word.name.size());
            }
    }
    // Looked at once after the loops, since the log gathers the lines of all seeds and words.
    EXPECT_FALSE(log.Contains("longer than the letter buttons"));
}

}  // namespace
}  // namespace kp::test
