/*
 * Runs the stable's hub with its services and stored settings, then checks what the player would
 * see, hear and find saved. The tests built on StableTest call Start to get a fresh stable, press
 * operations on the hub, and read back view flags, Prefs and the lists of played and stopped
 * sounds. FeedingTest opens the feeding view and drives a finger through InputModule, so a piece
 * goes from box to pointer to mouth before a bite counts. Loops that start several stables destroy
 * the old one and run a frame before building the next.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/RecordingAdNetwork.h"
#include "tests/unicorn/StableTest.h"
#include "unicorn/Food_box.h"

namespace kp::test {
namespace {

using StableHubTest = StableTest;

std::string Face(GameMenu_control& hub) { return hub.Sound->GetComponent<Image>()->sprite; }

// The stored switch chooses the face and the music when the hub is created, and two presses
// of the switch come back to where they started.
TEST_F(StableHubTest, SoundSwitchFacesAndMusicOverStarts) {
    struct Case {
        int stored;  // -1: absent
        const char* face;
        bool music;
        const char* faceAfterPress;
        int storedAfterPress;
        bool enabledAfterPress;
    };
    // The row with 7 shows that a stored value other than 0 counts as off, and that a press then
    // writes plain 0 or 1 rather than arithmetic on the old value.
    const Case cases[] = {
        {-1, "sound_on", true, "sound_off", 1, false},
        {0, "sound_on", true, "sound_off", 1, false},
        {1, "sound_off", false, "sound_on", 0, true},
        {7, "sound_off", false, "sound_on", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes what the previous row's presses saved; the -1 row writes nothing itself, so its
        // key is absent only through this wipe.
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt("Key_Sound", c.stored);
        // The flag is static and outlives each stable, so every row sets it to true. That makes
        // the check after Start meaningful: a stored 1 silences the music but leaves this flag
        // alone.
        AudioControl::enbaleSound = true;
        played.clear();
        stopped.clear();
        Start();
        EXPECT_EQ(Face(*hub), c.face);
        EXPECT_EQ(Count("287_Music"), c.music ? 1 : 0);
        // Starting the music stops the ambient sound once; with the music off, neither event
        // occurs.
        EXPECT_EQ(std::count(stopped.begin(), stopped.end(), "313_AmbientSound"), c.music ? 1 : 0);
        EXPECT_TRUE(AudioControl::enbaleSound.get());  // only the switch changes it
        hub->Sound_Mode();
        EXPECT_EQ(Face(*hub), c.faceAfterPress);
        EXPECT_EQ(Prefs::GetInt("Key_Sound"), c.storedAfterPress);
        EXPECT_EQ(AudioControl::enbaleSound.get(), c.enabledAfterPress);
        hub->Sound_Mode();
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(Face(*hub), c.faceAfterPress == std::string("sound_on") ? "sound_off" : "sound_on");
        EXPECT_EQ(Prefs::GetInt("Key_Sound"), 1 - c.storedAfterPress);
        // The hub sits on the parent of root, so destroying root alone would leave the old hub
        // alive beside the next one.
        Object::Destroy(root->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(StableHubTest, EachOperationShowsItsView) {
    Start();
    // One digit per view in the order listed, so "00011100000" means that just Unicorn_head,
    // Bg_eat and Eat_Obj are active.
    auto views = [&] {
        std::string out;
        for (const Ref<GameObject>* g :
             {&hub->Menu_obj, &hub->Bg_menu, &hub->Unicorn, &hub->Unicorn_head, &hub->Bg_eat, &hub->Eat_Obj,
              &hub->Make_Nail, &hub->Make_NailUI, &hub->BG_Nail, &hub->Shop_obj, &hub->Popup_game})
            out += (*g)->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(views(), "11100000000");
    // Each step starts from the view the previous one left, so the order matters. Minigame adds
    // the popup on top of the main view instead of replacing it.
    const std::pair<const char*, const char*> steps[] = {
        {"Eat", "00011100000"},       {"Home_Main", "11100000000"}, {"Fix_Nail", "00000011100"},
        {"Home_Main", "11100000000"}, {"Minigame", "11100000001"},
    };
    for (const auto& [op, expected] : steps) {
        EXPECT_TRUE(hub->gameObject()->SendMessage(op));
        EXPECT_EQ(views(), expected) << op;
    }
    hub->Exit(hub->Popup_game.get());
    EXPECT_EQ(views(), "11100000000");
    // False swaps the menu for the shop while the background and the unicorn stay; true swaps them
    // back.
    hub->Tran_funtion(false);
    EXPECT_EQ(views(), "01100000010");
    hub->Tran_funtion(true);
    EXPECT_EQ(views(), "11100000000");
    hub->COMINGSOON(hub->Popup_game.get());
    EXPECT_TRUE(hub->Popup_game->activeSelf());
    for (bool water : {true, false}) {
        hub->Get_game(water);
        EXPECT_EQ(Prefs::GetInt("Key_Funtion"), water ? 0 : 1);
    }
}

TEST_F(StableHubTest, BackHidesTheStableAndAsksForItsAdOnlyWhenTheSwitchSaysSo) {
    for (int adsMiniGame : {0, 1}) {
        SCOPED_TRACE(adsMiniGame);
        Start();
        RemoteConfigController::instance.get()->ads_mini_game = adsMiniGame;
        // An ad is ready in both rounds, so a round without a call can only be the switch's doing.
        ads.SetInterstitialReady(true);
        const std::size_t before = ads.Calls().size();
        // Start has already stopped the ambient sound when the music began; clearing here leaves
        // only the stops that back makes, compared in order.
        stopped.clear();
        hub->back();
        EXPECT_FALSE(root->activeSelf());
        EXPECT_EQ(ads.Calls().size() > before, adsMiniGame == 1);
        EXPECT_EQ(stopped, (std::vector<std::string>{"287_Music", "313_AmbientSound"}));
        hub->Show_again();
        EXPECT_TRUE(root->activeSelf());
        Object::Destroy(root->transform()->parent()->gameObject());
        Frames(1);
    }
}

// The feeding view: a box, a mouth on layer 8, and the pointer driven by a finger.
class FeedingTest : public StableTest {
protected:
    void SetUp() override {
        Start();
        auto food = [](const char* name) { return MakeTemplate(name, [](GameObject&) {}); };
        apples = hub->Eat_Obj->transform();
        // Each pair joins the address of a fixture field with a food kind, so one loop body
        // creates and stores both boxes.
        for (auto [box, kind] :
             {std::pair{&appleBox, Food_box::Food_Type::Apple}, {&waterBox, Food_box::Food_Type::Water}}) {
            GameObject* g = world->CreateObject("box", apples);
            *box = g->AddComponent<Food_box>();
            (*box)->My_food = kind;
            (*box)->Apple = {food("apple1"), food("apple2"), food("apple3")};
            (*box)->Water = food("drop");
        }
        GameObject* mouth = world->CreateObject("mouth", hub->Unicorn_head->transform());
        mouth->layer = 8;
        mouth->transform()->SetPosition({500, 300, 0});
        // Centred on (500, 300), the collider spans 450 to 550 across and 250 to 350 up, so
        // `mouth` at (510, 290) falls inside it and `away` at (900, 600) outside.
        mouth->AddComponent<BoxCollider2D>()->size = {100, 100};
        hub->Eat();
        Frames(1);
    }
    // Presses the box at `from`, drags and lets go at `to`.
    void Feed(Food_box* box, Vector2 from, Vector2 to) {
        InputModule& input = world->Get<InputModule>();
        // The frame after the touch lets the input state take in the finger before the box is
        // asked for a piece.
        input.TouchBegan(0, from);
        Frames(1);
        box->Take_food();
        input.TouchMoved(0, to);
        Frames(1);
        input.TouchEnded(0, to);
        Frames(2);
    }
    // Looks at root's direct children only and recognises spawned pieces by the "(Clone)" ending;
    // the templates' own names lack it.
    int Pieces() {
        int n = 0;
        for (Transform* t : root->transform()->children()) n += t->gameObject()->name.ends_with("(Clone)");
        return n;
    }

    Transform* apples = nullptr;
    Food_box* appleBox = nullptr;
    Food_box* waterBox = nullptr;
    const Vector2 box{100, 100}, mouth{510, 290}, away{900, 600};
};

TEST_F(FeedingTest, TheTwentiethBiteRingsTheBellAndBitesAndDrinksCountApart) {
    Prefs::SetInt("Key_Apple", 20);
    hub->Home_Main();
    hub->Eat();  // the stock is read again at every opening
    for (int bite = 1; bite <= 21; ++bite) {
        played.clear();
        Feed(appleBox, box, mouth);
        SCOPED_TRACE(bite);
        EXPECT_EQ(Count("310_BiteSound"), 1);
        EXPECT_EQ(Count("289_Bell"), bite == 20 ? 1 : 0);
        // A drink in mid-count: if drinks and bites shared a counter, the bell would ring at bite
        // 19 instead of 20.
        if (bite == 5) {
            Feed(waterBox, box, mouth);
            EXPECT_EQ(Count("301_EyeDropSound"), 1);
            EXPECT_EQ(Unicorn_head::Drinkwater.get(), 1);
        }
    }
    // The count starts again at the bell, so bite 21 leaves 1, while the stock goes on falling: 20
    // - 21 = -1.
    EXPECT_EQ(Unicorn_head::EatApple.get(), 1);
    EXPECT_EQ(Prefs::GetInt("Key_Apple"), -1);  // the stock may go below 0
    EXPECT_EQ(Prefs::GetInt("Key_Water"), -1);
    EXPECT_EQ(head->Ske_anim->AnimationName(), "Eat");
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(FeedingTest, AMissOrASecondPressCountsNothing) {
    InputModule& input = world->Get<InputModule>();
    input.TouchBegan(0, box);
    Frames(1);
    appleBox->Take_food();
    // While a piece is held, neither the same box nor the other one hands out a second, and the
    // kind held stays Apple.
    appleBox->Take_food();
    waterBox->Take_food();
    EXPECT_EQ(Pieces(), 1);
    EXPECT_EQ(head->Current_food, Food_box::Food_Type::Apple);
    input.TouchMoved(0, away);
    Frames(1);
    EXPECT_EQ(head->Food->transform()->position().x, away.x);
    input.TouchEnded(0, away);
    Frames(2);
    EXPECT_EQ(Pieces(), 0);
    EXPECT_EQ(Count("310_BiteSound"), 0);
    // A miss leaves the key absent altogether, not merely unchanged at 0.
    EXPECT_FALSE(Prefs::HasKey("Key_Apple"));
    // A piece still held when the view closes goes with it.
    input.TouchBegan(0, box);
    Frames(1);
    waterBox->Take_food();
    hub->Home_Main();
    Frames(1);
    EXPECT_EQ(Pieces(), 0);
    // Closing the view must also clear the held state, or the next press would be refused like the
    // second press above.
    EXPECT_FALSE(head->Had_Food);
    // One less than INT_MIN would overflow a signed int, so the stock has to stay at that floor.
    Prefs::SetInt("Key_Water", INT_MIN);
    hub->Eat();
    Feed(waterBox, box, mouth);
    EXPECT_EQ(Prefs::GetInt("Key_Water"), INT_MIN);
}

}  // namespace
}  // namespace kp::test
