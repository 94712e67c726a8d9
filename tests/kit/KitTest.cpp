// The kit's pieces where wiring matters: a modal panel keeps presses from what lies under it,
// the star row calls one rating operation per star, content lists keep their places, and the
// hint hand waits for a quiet spell, plays its gesture and goes at the first touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/storage/RecordFields.h"
#include "engine/ui/Button.h"
#include "kit/ContentList.h"
#include "kit/IdleHint.h"
#include "kit/UiPieces.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp::test {
namespace {

// Records the operations the pieces call on it.
class Calls : public Behaviour {
    KP_CLASS(Calls)
public:
    // One entry per call in call order, so comparing the whole list also catches a call made
    // twice, missed or out of turn.
    std::vector<std::string> made;
    void Hit() { made.push_back("Hit"); }
    void click_1star() { made.push_back("1"); }
    void click_2start() { made.push_back("2"); }
    void click_3start() { made.push_back("3"); }
    void click_4star() { made.push_back("4"); }
    void click_5star() { made.push_back("5"); }
};

const ClassInfo& Calls::StaticClass() {
    // The tests hand operations to the kit as text, such as "Hit", so each one they name needs its
    // entry here. StarRow is given only the target object, so the names it calls come from the
    // kit: click_2start and click_3start must keep this exact spelling.
    static const ClassInfo info(
        "Calls", {KP_OP(Calls, Hit), KP_OP(Calls, click_1star), KP_OP(Calls, click_2start), KP_OP(Calls, click_3start),
                  KP_OP(Calls, click_4star), KP_OP(Calls, click_5star)});
    return info;
}

class KitTest : public UiTest {
protected:
    // UiTest's constructor has already made the world and set the screen to 1280x720, which both
    // objects and FromCentre rely on.
    KitTest() {
        canvas = MakeCanvas("ui");
        target = GameObject::Create("target")->AddComponent<Calls>();
    }
    Canvas* canvas;
    Calls* target;
};

TEST_F(KitTest, AModalPanelTakesThePressesOfWhatLiesUnderItWhileItShows) {
    // The button is made before the panel on the same canvas, so the panel lies over it once
    // shown.
    kit::Pressable(*world, "button", canvas->transform(), "", {100, 0}, {120, 120}, target->gameObject(), "Hit");
    GameObject* modal = kit::ModalPanel(*world, "Win_obj", canvas->transform());
    EXPECT_FALSE(modal->activeSelf());

    modal->SetActive(true);
    // (100, 0) from the centre is screen point (740, 360), the middle of the button, which spans
    // 680 to 800 across. Only the panel can keep this press from it.
    Tap(FromCentre({100, 0}));
    EXPECT_TRUE(target->made.empty());

    modal->SetActive(false);
    // The same tap now gets through. Exactly one "Hit" also shows that the blocked press was not
    // stored up and delivered late.
    Tap(FromCentre({100, 0}));
    EXPECT_EQ(target->made, std::vector<std::string>{"Hit"});
}

TEST_F(KitTest, EachStarOfTheRowCallsItsRatingAndStartsUnlit) {
    const std::array<GameObject*, 5> stars = kit::StarRow(*world, canvas->transform(), target->gameObject(), {0, 0});
    // The returned objects are inactive, yet the taps below still call the ratings, so a press
    // does not depend on a star being lit.
    for (GameObject* star : stars) EXPECT_FALSE(star->activeSelf());
    // The row is centred on (0, 0) with 110 between stars, so i from 0 to 4 taps at -220, -110, 0,
    // 110 and 220.
    for (int i = 0; i < 5; ++i) Tap(FromCentre({(i - 2) * 110.f, 0}));
    EXPECT_EQ(target->made, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// A held button darkens while held and calls its down operation on the press and its up
// operation on the release, once each, and never as a click.
TEST_F(KitTest, AHoldPressableCallsDownWhileHeldAndUpOnRelease) {
    // Two different operations are given for down and up, so the record tells which end of the
    // press made each call.
    GameObject* fly = kit::HoldPressable(*world, "Fly_ui", canvas->transform(), "", {0, 0}, {150, 150},
                                         target->gameObject(), "click_1star", "click_5star");
    Down(0, FromCentre({0, 0}));
    // Down runs a frame with the finger still on the button: the first call must come now, without
    // waiting for the release.
    EXPECT_EQ(target->made, std::vector<std::string>{"1"});
    EXPECT_TRUE(kit::ButtonOf(fly)->isPressed());
    Up(0, FromCentre({0, 0}));
    EXPECT_EQ(target->made, (std::vector<std::string>{"1", "5"}));
    EXPECT_FALSE(kit::ButtonOf(fly)->isPressed());
}

struct Word {
    std::string word;
    int level = 1;
    bool locked = false;
    // Ties each JSON key to its member. A key the entry lacks leaves the member as it was, which
    // is how defaults survive a partial entry.
    void Fields(RecordFields& f) {
        f.Field("word", word);
        f.Field("level", level);
        f.Field("locked", locked);
    }
};

TEST(ContentList, ReadsEntriesInOrderAndKeepsThePlaceOfABrokenOne) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> words;  // "" for an entry that kept the defaults
        bool logged;
    };
    // In the broken entry, 7 is a number where text is expected, so that entry falls back to the
    // default word "" and SUN stays at index 1. Dropping it would shift the later entries. Where
    // the list itself cannot be read, the result is empty instead.
    const Case cases[] = {
        {"whole",
         R"({"words": [{"word": "CAT", "level": 2}, {"word": "DOG", "locked": true}]})",
         {"CAT", "DOG"},
         false},
        {"a broken entry holds its place", R"({"words": [{"word": 7}, {"word": "SUN"}]})", {"", "SUN"}, true},
        {"not JSON", R"({"words": [)", {}, true},
        {"no such list", R"({"pictures": []})", {}, true},
        {"not an array", R"({"words": {"word": "CAT"}})", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a line logged by one case cannot count for the
        // next.
        LogCapture log;
        const std::vector<Word> words =
            kit::ContentList::Parse<Word>(c.text, "words", "words.json", Word{"", 1, false});
        std::vector<std::string> got;
        for (const Word& w : words) got.push_back(w.word);
        EXPECT_EQ(got, c.words);
        EXPECT_EQ(!log.lines().empty(), c.logged);
        // The check above does not stop the test, and front() on an empty list is undefined, hence
        // the second look at the lines.
        if (c.logged && !log.lines().empty()) {
            // The file name is passed to Parse just for this: the log has to tell which content
            // file is at fault.
            EXPECT_NE(log.lines().front().find("words.json"), std::string::npos);
        }
    }
    const std::vector<Word> whole =
        kit::ContentList::Parse<Word>(cases[0].text, "words", "words.json", Word{"", 1, false});
    // Must stop the test on a wrong size, as the lines below index both entries.
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].level, 2);
    EXPECT_FALSE(whole[0].locked);
    EXPECT_EQ(whole[1].level, 1);  // absent: the default
    EXPECT_TRUE(whole[1].locked);
}

// Where the hand's fingertip is, from the centre of the screen.
Vector2 Fingertip(const IdleHint& hint) { return hint.hand->GetComponent<RectTransform>()->anchoredPosition(); }

TEST_F(KitTest, TheHintHandComesAfterAQuietSpellPlaysItsGestureAndGoesAtTheFirstTouch) {
    IdleHint* hint = kit::Hint(*world, "hint", canvas->transform(), IdleHint::Gesture::Drag, {-200, -100}, {200, -100});
    Frames(1);
    EXPECT_FALSE(hint->showing());
    // Stays short of the five seconds; the further second takes the total to about 5.5, past them.
    Seconds(4.5);
    EXPECT_FALSE(hint->showing()) << "not before five quiet seconds";
    Seconds(1);
    ASSERT_TRUE(hint->showing());
    // Both start beyond any place on the screen, so the first sample replaces them.
    float lo = 1e9f, hi = -1e9f;
    // Samples the hand frame by frame, since a single look could catch it anywhere along the drag.
    // The two extremes show that it reaches both ends, and y must hold at -100 because both ends
    // lie there.
    for (int i = 0; i < 50 * IdleHint::kDragRound; ++i) {
        Frames(1);
        lo = std::min(lo, Fingertip(*hint).x), hi = std::max(hi, Fingertip(*hint).x);
        EXPECT_FLOAT_EQ(Fingertip(*hint).y, -100.f);
    }
    EXPECT_NEAR(lo, -200.f, 2.f) << "the hand drags from one end";
    EXPECT_NEAR(hi, 200.f, 2.f) << "to the other and back";
    EXPECT_FALSE(hint->hand->GetComponent<Image>()->raycastTarget) << "the hand never takes a press";

    // This point is well away from the hand's path: a touch anywhere hides the hint, not just one
    // on the hand.
    Down(0, FromCentre({300, 200}));
    EXPECT_FALSE(hint->showing()) << "gone at the first touch";
    // Longer than the quiet spell, but a finger held still is not quiet. The wait starts again at
    // the release below.
    Seconds(6);
    EXPECT_FALSE(hint->showing()) << "not while the finger stays down";
    Up(0, FromCentre({300, 200}));
    Seconds(5.5);
    EXPECT_TRUE(hint->showing()) << "back after another quiet spell";
}

TEST_F(KitTest, AHintTapsOnItsFirstTargetWhileItShowsAndKeepsQuietWhileAPanelShows) {
    GameObject* start =
        kit::Pressable(*world, "start", canvas->transform(), "", {300, 50}, {120, 120}, target->gameObject(), "Hit");
    GameObject* win = kit::ModalPanel(*world, "win", canvas->transform());
    IdleHint* hint = kit::Hint(*world, "hint", canvas->transform(), IdleHint::Gesture::Tap, {-100, 0});
    // With a first target set, the hand goes to it for as long as it is active; the point (-100,
    // 0) given above is the fallback.
    hint->tapFirst = start;
    // The panel is still inactive here, so it does not hold the hint back yet.
    hint->quietWhile.emplace_back(win);
    Seconds(5.2);
    ASSERT_TRUE(hint->showing());
    EXPECT_NEAR(Fingertip(*hint).x, 300.f, 0.5f);
    EXPECT_LE(Fingertip(*hint).y, 50.f + 0.5f);
    // The hand may be anywhere in its dip at this moment, so y is held to a range, from kTapDip
    // below the button's centre at 50 up to the centre, with half a unit to spare.
    EXPECT_GE(Fingertip(*hint).y, 50.f - IdleHint::kTapDip - 0.5f) << "the finger dips onto the button";
    start->SetActive(false);
    Frames(1);
    EXPECT_NEAR(Fingertip(*hint).x, -100.f, 0.5f) << "then where the game is played";
    // The panel hides a hint that already shows, and the six seconds that follow prove it also
    // stops a new one from coming.
    win->SetActive(true);
    Frames(1);
    EXPECT_FALSE(hint->showing());
    Seconds(6);
    EXPECT_FALSE(hint->showing()) << "nothing to show over a win panel";
}

}  // namespace
}  // namespace kp::test
