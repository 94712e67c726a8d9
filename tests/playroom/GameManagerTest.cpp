/*
 * Checks the toy phone: its three key modes, the calls and messages that break into play, and the
 * star rating. Much of the state lives in Prefs, so tests store a value, act on a phone and read
 * back both the stored result and what is shown. The stored mode takes effect when a phone is
 * made, so it has to be written before MakePhone; the press count and the kind of the next event
 * can be changed between actions.
 */
#include <climits>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "playroom/Game_Manager.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

// A phone with its nine keys' faces, the mode selector, the screens and nine caller pictures.
class GameManagerTest : public PlayroomTest {
protected:
    Game_Manager* MakePhone() {
        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("GPlay");
        auto* phone = root->AddComponent<Game_Manager>();
        auto child = [&](const std::string& name) { return world->CreateObject(name, root->transform()); };
        auto image = [&](const std::string& name) {
            GameObject* g = child(name);
            g->AddComponent<Image>();
            return g;
        };
        for (int i = 0; i < 9; ++i) {
            phone->text_btn.push_back(child("text" + std::to_string(i)));
            phone->note_btn.push_back(child("note" + std::to_string(i)));
            phone->animal_btn.push_back(child("animal" + std::to_string(i)));
            // Names count from 1 while the list counts from 0, so caller number n has its picture
            // at n - 1: caller 8 is element 7.
            phone->img_animal.push_back("caller_" + std::to_string(i + 1));
        }
        phone->btn_sp = {"digits", "notes", "animals"};
        phone->img_left = image("left");
        phone->img_center = image("center");
        phone->img_right = image("right");
        phone->img_call = image("img_call");
        phone->img_messenger = image("img_messenger");
        for (auto* screen :
             {&phone->pn_phone, &phone->pn_call, &phone->pn_messenger, &phone->pn_music, &phone->pn_moregame})
            *screen = child("screen");
        return phone;
    }
    static std::string Sprite(const Ref<GameObject>& g) { return g->GetComponent<Image>()->sprite; }
    // Which face set is shown: every key must agree.
    static std::string Faces(Game_Manager& p) {
        std::set<std::string> shown;
        for (int i = 0; i < 9; ++i) {
            // The three flags add up as 0 or 1 each. A sum other than 1 is returned as text, so a
            // failing comparison names the key at fault.
            const int on = p.text_btn[i]->activeSelf() + p.note_btn[i]->activeSelf() + p.animal_btn[i]->activeSelf();
            if (on != 1) return "key " + std::to_string(i) + " shows " + std::to_string(on) + " faces";
            shown.insert(p.text_btn[i]->activeSelf() ? "digits" : p.note_btn[i]->activeSelf() ? "notes" : "animals");
        }
        return shown.size() == 1 ? *shown.begin() : "mixed";
    }
};

TEST_F(GameManagerTest, StoredModeChoosesTheFacesAndIconsAndTheNextSwitch) {
    struct Case {
        int stored;
        const char* faces;
        const char* left;
        const char* center;
        const char* right;
        int next;
    };
    // A stored value other than 1 or 2 shows the third mode. The switch adds one below 3 and
    // otherwise goes back to 1: -5 becomes -4, 0 becomes 1, and 7 and INT_MAX become 1, so INT_MAX
    // is not incremented.
    const Case cases[] = {
        {1, "digits", "side_animals", "digits", "side_notes", 2},
        {2, "notes", "side_digits", "notes", "side_animals", 3},
        {3, "animals", "side_notes", "animals", "side_digits", 1},
        {0, "animals", "side_notes", "animals", "side_digits", 1},
        {-5, "animals", "side_notes", "animals", "side_digits", -4},
        {7, "animals", "side_notes", "animals", "side_digits", 1},
        {INT_MAX, "animals", "side_notes", "animals", "side_digits", 1},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("phone", c.stored);
        // The faces are chosen while the phone is made, so each row needs a new one; the earlier
        // phones stay in the world but are no longer looked at.
        Game_Manager* phone = MakePhone();
        EXPECT_EQ(Faces(*phone), c.faces) << "stored " << c.stored;
        EXPECT_EQ(Sprite(phone->img_left), c.left) << "stored " << c.stored;
        EXPECT_EQ(Sprite(phone->img_center), c.center) << "stored " << c.stored;
        EXPECT_EQ(Sprite(phone->img_right), c.right) << "stored " << c.stored;
        phone->phone_number();
        EXPECT_EQ(Prefs::GetInt("phone"), c.next) << "stored " << c.stored;
    }
}

TEST_F(GameManagerTest, ThreeSwitchesComeBackToTheStartAndAskForThreeInterstitials) {
    Game_Manager* phone = MakePhone();
    // The test stored nothing, so this 1 comes from the phone itself.
    EXPECT_EQ(Prefs::GetInt("phone"), 1);
    for (int i = 0; i < 3; ++i) phone->phone_number();
    EXPECT_EQ(Prefs::GetInt("phone"), 1);
    EXPECT_EQ(Faces(*phone), "digits");
    EXPECT_EQ(CountImpressions("tap_phone"), 3);
}

TEST_F(GameManagerTest, CallersRunFromOneToOneLessThanThePictures) {
    Game_Manager* phone = MakePhone();
    std::set<int> callers;
    // The loop must be long enough to meet all eight callers: if they are drawn evenly at random,
    // a given one is missed 300 times with a chance of (7/8)^300, about 4 in 10^18.
    for (int i = 0; i < 300; ++i) {
        phone->time_callmessenger();
        callers.insert(phone->count_animal);
    }
    EXPECT_EQ(callers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(GameManagerTest, EventsAlternateAndShowTheCallerOnTheirScreen) {
    Game_Manager* phone = MakePhone();
    phone->time_callmessenger();
    EXPECT_TRUE(phone->pn_call->activeSelf());
    EXPECT_FALSE(phone->pn_messenger->activeSelf());
    EXPECT_FALSE(phone->pn_phone->activeSelf());
    EXPECT_EQ(Sprite(phone->img_call), "caller_" + std::to_string(phone->count_animal));
    // The stored number is the kind of the next event, not of the one on screen: 2 after a call, 1
    // after a message.
    EXPECT_EQ(Prefs::GetInt("callmessenger"), 2);
    phone->time_callmessenger();
    EXPECT_FALSE(phone->pn_call->activeSelf());
    EXPECT_TRUE(phone->pn_messenger->activeSelf());
    EXPECT_EQ(Sprite(phone->img_messenger), "caller_" + std::to_string(phone->count_animal));
    EXPECT_EQ(Prefs::GetInt("callmessenger"), 1);
    // Any stored kind other than 1 is a message, and the next one is a call.
    Prefs::SetInt("callmessenger", INT_MAX);
    phone->time_callmessenger();
    EXPECT_TRUE(phone->pn_messenger->activeSelf());
    EXPECT_EQ(Prefs::GetInt("callmessenger"), 1);
}

TEST_F(GameManagerTest, KeyPressesCountTowardTheEventWithoutOverflowOrBadKeys) {
    Game_Manager* phone = MakePhone();
    struct Case {
        int stored;
        int key;
        int after;
        bool event;
    };
    // Counting from 1, the press that finds 15 stored sets off the event and puts the count back
    // to 1. INT_MAX goes the same way without being increased, a negative count simply climbs, and
    // the keys 0 and 10, which the phone does not have, still count as presses.
    for (const Case c : {Case{1, 1, 2, false}, Case{14, 9, 15, false}, Case{15, 1, 1, true}, Case{INT_MAX, 5, 1, true},
                         Case{-3, 2, -2, false}, Case{3, 0, 4, false}, Case{3, 10, 4, false}}) {
        Prefs::SetInt("time_call", c.stored);
        // An event in the row before has hidden this screen; unless it is shown again, the next
        // row would read as an event too.
        phone->pn_phone->SetActive(true);
        phone->Btn_Number(c.key);
        EXPECT_EQ(Prefs::GetInt("time_call"), c.after) << c.stored << " key " << c.key;
        EXPECT_EQ(!phone->pn_phone->activeSelf(), c.event) << c.stored << " key " << c.key;
    }
}

TEST_F(GameManagerTest, AFiveStarRatingIsStoredAndClosesThePanel) {
    Game_Manager* phone = MakePhone();
    phone->pannel_rate = world->CreateObject("pannel_rate");
    Ref<GameObject>* stars[] = {&phone->star1, &phone->star2, &phone->star3, &phone->star4, &phone->star5};
    for (auto* s : stars) {
        *s = world->CreateObject("star", phone->pannel_rate->transform());
        (*s)->SetActive(false);
    }
    phone->click_3start();
    EXPECT_EQ((std::vector<bool>{phone->star1->activeSelf(), phone->star2->activeSelf(), phone->star3->activeSelf(),
                                 phone->star4->activeSelf(), phone->star5->activeSelf()}),
              (std::vector<bool>{true, true, true, false, false}));
    // Three stars light up, but no rating is stored for them.
    EXPECT_FALSE(Prefs::HasKey("rate"));
    phone->click_5star();
    EXPECT_TRUE(phone->star5->activeSelf());
    EXPECT_EQ(Prefs::GetInt("rate"), 1);
    EXPECT_FALSE(phone->pannel_rate->activeSelf());
}

}  // namespace
}  // namespace kp::test
