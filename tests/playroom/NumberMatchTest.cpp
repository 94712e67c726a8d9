/*
 * Plays the digit and picture matching game without a real pointer. MakeGame builds the scene,
 * Drag feeds it a press, a move and a release, and the tests then read the result from the items'
 * Use flags and lines, from the game's Value_target count and from `said`, the clip names its
 * audio source played. Numbers change with each deal, so a digit's partner is looked up by number
 * and not by its place in the column. A test must call MakeGame and run a frame before it touches
 * the items.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "playroom/Number_script.h"
#include "playroom/Play_game3.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

// Digits at x -2 and pictures at x 2, heights 1, 0 and -1.
class NumberMatchTest : public WorldTest {
protected:
    NumberMatchTest() {
        world->Get<InputModule>();
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            // `game` is read when an event arrives, not when the observer is installed, so
            // MakeGame has to set it before any source plays. Comparing the object keeps other
            // sources out of `said`.
            if (e.action == AudioSource::Action::Play && e.object == game->gameObject()) said.push_back(e.clip);
        });
    }
    ~NumberMatchTest() override { AudioSource::SetObserver(nullptr); }

    Play_game3* MakeGame() {
        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("numbers");
        GameObject* eye = world->CreateObject("Camera", root->transform());
        eye->transform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        game = root->AddComponent<Play_game3>();
        auto* source = root->AddComponent<AudioSource>();
        source->playOnAwake = false;
        game->Ad_source = source;
        // One sample is enough, as the tests look at the clip's name and not at its sound.
        game->Clip_good = AudioClip::FromSamples("good", {0.f}, 1, 100);
        game->Clip_bad = AudioClip::FromSamples("bad", {0.f}, 1, 100);
        game->Clip_finish = AudioClip::FromSamples("finish", {0.f}, 1, 100);
        auto item = [&](const std::string& name, Vector3 at) {
            GameObject* g = world->CreateObject(name, root->transform());
            g->transform()->SetLocalPosition(at);
            auto* number = g->AddComponent<Number_script>();
            number->line = g->AddComponent<LineRenderer>();
            return number;
        };
        for (int k = 0; k < 3; ++k) {
            // The same k gives a digit and a picture the same height, not the same number.
            game->Numbers.emplace_back(item("digit" + std::to_string(k), {-2, 1.f - k, 0}));
            game->characters.emplace_back(item("picture" + std::to_string(k), {2, 1.f - k, 0}));
        }
        return game;
    }
    Number_script* Digit(int k) const { return game->Numbers[k].get(); }
    // Finds the partner by number because the picture column is shuffled. Look it up again after
    // each deal; it returns null when no picture carries the number.
    Number_script* PictureOf(int number) const {
        for (const auto& p : game->characters)
            if (p->Number == number) return p.get();
        return nullptr;
    }
    // A set holds three distinct numbers, so at least two pictures differ from any given one and
    // the first of them is returned.
    Number_script* OtherPicture(int number) const {
        for (const auto& p : game->characters)
            if (p->Number != number) return p.get();
        return nullptr;
    }
    // Presses on `from`, moves over `to` (when given) and lets go there.
    void Drag(Number_script* from, Number_script* to) {
        PointerEventData held;
        held.pressed = true;
        InputModule& input = world->Get<InputModule>();
        // The mouse stays at one screen point throughout. The item under it is chosen by calling
        // OnPointerEnter directly, so the result does not depend on where the camera draws the
        // items. Each step has a frame of its own, which lets the game see press, move and release
        // one after the other.
        input.MouseButton(0, true, {640, 360});
        from->OnPointerEnter(held);
        Frames(1);
        if (to) to->OnPointerEnter(held);
        Frames(1);
        // The frame after the release is where the game judges the pair, so callers can check the
        // outcome as soon as Drag returns.
        input.MouseButton(0, false, {640, 360});
        Frames(1);
    }
    // A line that shows nothing still has two points, both in the same place. A line with another
    // number of points does not count as collapsed.
    static bool Collapsed(const Number_script& n) {
        const auto& p = n.line->positions();
        return p.size() == 2 && p[0] == p[1];
    }

    Play_game3* game = nullptr;
    std::vector<std::string> said;
};

TEST_F(NumberMatchTest, EachSetHoldsThreeDistinctNumbersAndTheSamePicturesShuffled) {
    MakeGame();
    Frames(1);
    std::vector<int> firstDigits;
    bool orderVaries = false;
    // A fair shuffle of three leaves the order unchanged one time in six, so a single deal proves
    // nothing; forty deals that all keep the order would be practically impossible.
    for (int round = 0; round < 40; ++round) {
        game->Setup_Number();
        std::vector<int> digits, pictures;
        for (int k = 0; k < 3; ++k) {
            digits.push_back(Digit(k)->Number);
            pictures.push_back(game->characters[k]->Number);
            EXPECT_FALSE(Digit(k)->Use);
            EXPECT_TRUE(Collapsed(*Digit(k)));
            EXPECT_TRUE(Collapsed(*game->characters[k]));
        }
        // Has to come before the sorts below, which destroy the dealt order.
        if (pictures != digits) orderVaries = true;
        for (int n : digits) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 12);
        }
        std::sort(digits.begin(), digits.end());
        // After sorting, equal numbers would stand side by side, so finding no equal neighbours
        // means all three differ.
        EXPECT_EQ(std::adjacent_find(digits.begin(), digits.end()), digits.end()) << "numbers repeat";
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures, digits);
    }
    EXPECT_TRUE(orderVaries) << "the picture column is shuffled";
}

TEST_F(NumberMatchTest, ARightPairKeepsItsLineAndAWrongOneSpringsBack) {
    enum class End { Partner, OtherPicture, OtherDigit, Nothing };
    struct Case {
        End end;
        const char* sound;  // empty: silent
        bool kept;
    };
    const Case cases[] = {
        {End::Partner, "good", true},
        {End::OtherPicture, "bad", false},
        {End::OtherDigit, "bad", false},
        {End::Nothing, "", false},
    };
    MakeGame();
    Frames(1);
    for (const Case& c : cases) {
        // A new deal frees the items, so the pair kept by the first case cannot affect the later
        // ones. `start` and `end` are picked afterwards because the deal changes the numbers.
        game->Setup_Number();
        said.clear();
        Number_script* start = Digit(0);
        Number_script* end = c.end == End::Partner        ? PictureOf(start->Number)
                             : c.end == End::OtherPicture ? OtherPicture(start->Number)
                             : c.end == End::OtherDigit   ? Digit(1)
                                                          : nullptr;
        Drag(start, end);
        // An empty sound stands for an empty list: letting go over nothing must not play the "bad"
        // clip.
        EXPECT_EQ(said, c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(start->Use, c.kept);
        EXPECT_EQ(!Collapsed(*start), c.kept);
        if (c.kept) {
            // A kept line ends on the partner's anchor, not at the point where the mouse was
            // released.
            EXPECT_EQ(start->line->GetPosition(1), end->Anchor());
        }
        EXPECT_EQ(game->Number_start, nullptr);
        EXPECT_EQ(game->Value_target, c.kept ? 1 : 0);
        // The count is put back by hand so that the right pair of the first case, which makes it
        // 1, does not carry into the cases that expect 0.
        game->Value_target = 0;
    }
}

TEST_F(NumberMatchTest, ReleasingOverATakenItemCountsAsReleasingOverNothing) {
    MakeGame();
    Frames(1);
    Number_script* picture = PictureOf(Digit(0)->Number);
    Drag(Digit(0), picture);
    ASSERT_TRUE(picture->Use);
    // Drops the "good" of the first pair, so whatever is heard next belongs to the second drag.
    said.clear();
    Drag(Digit(1), picture);
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(Digit(1)->Use);
    EXPECT_TRUE(Collapsed(*Digit(1)));
    // Still 1 from the first pair: the second drag neither adds to the count nor takes from it.
    EXPECT_EQ(game->Value_target, 1);
}

TEST_F(NumberMatchTest, TheThirdRightPairPlaysTheFinishAndDealsAFreshSet) {
    MakeGame();
    Frames(1);
    // The partner is looked up just before each drag, while the current deal still stands. The
    // third drag deals new numbers, so nothing may be looked up in advance.
    for (int k = 0; k < 3; ++k) Drag(Digit(k), PictureOf(Digit(k)->Number));
    // The third pair plays "finish" in place of "good", not after it.
    EXPECT_EQ(said, (std::vector<std::string>{"good", "good", "finish"}));
    EXPECT_EQ(game->Value_target, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(Digit(k)->Use);
        EXPECT_FALSE(game->characters[k]->Use);
        EXPECT_TRUE(Collapsed(*Digit(k)));
        EXPECT_TRUE(Collapsed(*game->characters[k]));
    }
}

TEST_F(NumberMatchTest, AMousePassingOverWithoutAPressStartsNothing) {
    MakeGame();
    Frames(1);
    // `pressed` keeps its default here, unlike in Drag, and no mouse button goes down.
    PointerEventData hover;
    Digit(0)->OnPointerEnter(hover);
    EXPECT_EQ(game->Number_start, nullptr);
    EXPECT_FALSE(Digit(0)->Use);
}

}  // namespace
}  // namespace kp::test
