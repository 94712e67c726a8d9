/*
 * Plays a small fruit game, assembled in code, through touches, mouse input and passing time, and
 * checks its throws, scoring, flying pieces, clean-up and blade trails. MakeGame links the game
 * and the blade to one shared parent object: the game throws fruits into it and the blade is given
 * it to look for them. The helpers search that parent and tell whole fruits from sliced ones by
 * the fall flag. Input is queued first and then a frame is run, so a test has to advance time
 * before it reads a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/fruit/Blade_Trail.h"
#include "minigames/fruit/Fruit_Ninja.h"
#include "minigames/fruit/Fruit_Tap.h"
#include "tests/minigames/MenuHostTest.h"

namespace kp::test {
namespace {

// The camera shows 7.2 units top to bottom, 100 pixels a unit; the fruit canvas sits in front
// of it. Fruits start at -4.2, just under the screen, between x -4 and 4. A fruit is 160
// canvas units across (112 pixels at its scale of 0.7) with a shadow, a splash, a juice effect
// and its pieces.
class FruitSlicingTest : public MenuHostTest {
protected:
    static constexpr float kFruitMass = 1.5f;
    // Velocity times this mass gives back the impulse a piece received, which is how the piece
    // test checks its bounds.
    static constexpr float kPieceMass = 5.f;

    FruitSlicingTest() : MenuHostTest({"Fruit"}) {}

    void MakeGame(int pieces = 2) {
        World::BuildScope scope(*world);
        // The holder stands above the scene, so hiding the scene leaves the game component's own
        // object active, and destroying the holder removes the whole game.
        GameObject* holder = world->CreateObject("FruitNinja");
        GameObject* root = world->CreateObject("scene", holder->transform());
        GameObject* eye = world->CreateObject("Camera", root->transform());
        eye->transform()->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 3.6f;
        GameObject* ui = world->CreateObject("ui", root->transform());
        ui->AddComponent<RectTransform>();
        auto* canvas = ui->AddComponent<Canvas>();
        canvas->worldCamera = camera;
        // Ten units in front of a camera at z -10 puts the canvas at z 0, the same plane as the
        // throw markers below.
        canvas->planeDistance = 10;
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        auto marker = [&](const char* name, Vector3 at) {
            GameObject* g = world->CreateObject(name, root->transform());
            g->transform()->SetLocalPosition(at);
            return g;
        };
        game = holder->AddComponent<Fruit_Ninja>();
        game->scene = root;
        game->pos_init = marker("pos_init", {0, -4.2f, 0});
        game->pos_left = marker("pos_left", {-4, 0, 0});
        game->pos_right = marker("pos_right", {4, 0, 0});
        GameObject* fruits = world->CreateObject("fruits", ui->transform());
        fruits->AddComponent<RectTransform>()->SetCentred({0, 0}, {1280, 720});
        game->pos_parent = fruits;
        GameObject* score = world->CreateObject("txt_score", ui->transform());
        score->AddComponent<RectTransform>()->SetCentred({0, 300}, {200, 80});
        game->txt_score = score->AddComponent<Text>();
        auto pop = std::make_shared<AnimatorController>("score");
        pop->AddState("Idle", 1.f, true);
        pop->AddState("Score_fruit", 0.3f);
        game->txt_ani = score->AddComponent<Animator>();
        game->txt_ani->controller = pop;
        // With a single template each throw gives the same kind of fruit. The piece count is
        // captured by value because the builder may run after this method has returned.
        game->fruit_Obj = {MakeTemplate("fruit", [pieces](GameObject& g) { BuildFruit(g, pieces); })};

        GameObject* blade = world->CreateObject("blade", root->transform());
        trail = blade->AddComponent<Blade_Trail>();
        // This must be the object the game uses as pos_parent, or the blade would look for fruits
        // where none are thrown.
        trail->fruits = fruits;
        for (int i = 0; i < 2; ++i)
            trail->trails.push_back(world->CreateObject("trail", blade->transform())->AddComponent<LineRenderer>());
    }

    static GameObject* Element(GameObject& parent, const char* name, Vector2 at, float size) {
        GameObject* g = parent.world().CreateObject(name, parent.transform());
        g->AddComponent<RectTransform>()->SetCentred(at, {size, size});
        // Switched off so that shadow, pieces and effects don't take pointer hits meant for the
        // fruit beneath them.
        g->AddComponent<Image>()->raycastTarget = false;
        return g;
    }

    static void BuildFruit(GameObject& g, int pieces) {
        // Its size only: the copy stands where it was thrown from.
        g.AddComponent<RectTransform>()->SetSizeDelta({160, 160});
        // Invisible, but still an area for the button to be hit on; what is seen comes from the
        // child elements.
        g.AddComponent<Image>()->color = Color::Clear();
        g.AddComponent<Button>()->transition = Selectable::Transition::None;
        auto* body = g.AddComponent<Rigidbody2D>();
        body->mass = kFruitMass;
        auto* shape = g.AddComponent<CircleCollider2D>();
        // In canvas units, a little inside the 160 wide fruit. At the scale of 0.7 it reaches 49
        // pixels from the centre, which the swipe distances in the tests below rely on.
        shape->radius = 70;
        shape->isTrigger = true;
        auto* fruit = g.AddComponent<Fruit_Tap>();
        fruit->Shadow_Image = Element(g, "shadow", {10, -10}, 160);
        for (int i = 0; i < pieces; ++i) {
            // Centres the row of pieces on the fruit, 50 units apart: two stand at -25 and 25,
            // three at -50, 0 and 50, and a single one at 0. The first in the list is therefore
            // the leftmost and the last the rightmost.
            GameObject* piece = Element(g, "piece", {(i - 0.5f * (pieces - 1)) * 50.f, 0}, 80);
            auto* pieceBody = piece->AddComponent<Rigidbody2D>();
            // Until the slice a piece is carried along by its parent; a dynamic body would fall
            // away from the fruit during the flight.
            pieceBody->bodyType = RigidbodyType2D::Kinematic;
            pieceBody->mass = kPieceMass;
            piece->AddComponent<CircleCollider2D>()->isTrigger = true;
            fruit->fruit_list.emplace_back(pieceBody);
        }
        fruit->SplashParticle = Element(g, "splash", {0, 0}, 200);
        // Splash and juice start hidden, so finding them active later shows that the slice turned
        // them on.
        fruit->SplashParticle->SetActive(false);
        GameObject* juice = Element(g, "juice", {0, 0}, 10);
        juice->SetActive(false);
        fruit->array_ParticleObject = {juice};
    }

    std::vector<Fruit_Tap*> Fruits() const { return game->pos_parent->GetComponentsInChildren<Fruit_Tap>(); }
    std::vector<Fruit_Tap*> Unsliced() const {
        std::vector<Fruit_Tap*> out;
        for (Fruit_Tap* f : Fruits())
            if (!f->fall) out.push_back(f);
        return out;
    }
    // Null for no whole fruit and also for more than one. A non-null check on the result therefore
    // also asserts that exactly one fruit is in play.
    Fruit_Tap* Flying() const {
        const auto all = Unsliced();
        return all.size() == 1 ? all.front() : nullptr;
    }
    Vector2 ScreenOf(const Fruit_Tap& f) const {
        const Vector3 p = Camera::main()->WorldToScreenPoint(f.transform()->position());
        return {p.x, p.y};
    }
    // A finger put down on the fruit and lifted again.
    void Press(const Fruit_Tap& f, int finger = 0) {
        // Taken once, before the frames run, so the finger lifts at the point where it went down
        // even if the fruit has moved since.
        const Vector2 at = ScreenOf(f);
        input().TouchBegan(finger, at);
        // The frame between down and up lets the game see the finger on the screen before it is
        // gone.
        Frames(1);
        input().TouchEnded(finger, at);
        Frames(1);
    }

    Fruit_Ninja* game = nullptr;
    Blade_Trail* trail = nullptr;
};

TEST_F(FruitSlicingTest, OneFruitAtATimeAndAMissedOneIsReplacedAfterTwoAndAHalfSeconds) {
    MakeGame();
    Frames(1);
    Fruit_Tap* first = Flying();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fruits().size(), 1u);
    const Vector3 at = first->transform()->position();
    EXPECT_GE(at.x, -4.f);
    EXPECT_LE(at.x, 4.f);
    EXPECT_NEAR(first->transform()->localScale().x, 0.7f, 1e-6f);
    game->Init_Fruit();  // no permission: nothing more is thrown
    // Stops just short of the 2.5 s timeout; the 0.12 s further down carry the total to 2.52 s and
    // past it.
    Seconds(2.4);
    EXPECT_EQ(Flying(), first);
    EXPECT_EQ(Fruits().size(), 1u);
    Seconds(0.12);
    Fruit_Tap* second = Flying();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Still one in total: the missed fruit is removed when its replacement is thrown, not left
    // lying below the screen.
    EXPECT_EQ(Fruits().size(), 1u);
    EXPECT_EQ(game->count_hit, 0);
}

TEST_F(FruitSlicingTest, TheThrowRisesToBetweenHalfAndThreeQuartersOfTheScreenAndSpins) {
    MakeGame();
    Frames(1);
    Fruit_Tap* fruit = Flying();
    ASSERT_NE(fruit, nullptr);
    // Both start outside the possible range, so the first real reading replaces them. If the fruit
    // never came down, lowestAfterTop would stay at 10 and fail the check below.
    float top = -10.f, lowestAfterTop = 10.f;
    bool turned = false;
    for (int frame = 0; frame < 115; ++frame) {  // up and down again before its timeout
        Frames(1);
        const float y = fruit->transform()->position().y;
        // While the fruit rises each frame sets a new top; the first frame that doesn't is past
        // the peak, and from there the lowest height is kept.
        if (y > top)
            top = y;
        else
            lowestAfterTop = std::min(lowestAfterTop, y);
        turned = turned || fruit->transform()->eulerAngles().z != 0.f;
    }
    // The screen runs from -3.6 to 3.6: half its height is 0, three quarters 1.8.
    EXPECT_GT(top, 0.f);
    EXPECT_LT(top, 1.8f);
    EXPECT_LT(lowestAfterTop, -3.6f) << "it falls back out of sight before it is replaced";
    EXPECT_TRUE(turned);
}

TEST_F(FruitSlicingTest, TheFirstSliceScoresThrowsTheNextAtOnceAndTheTimeoutLeavesItBe) {
    int scorePops = 0;
    // Adds one for a play of Score_fruit and zero for other animation events.
    Animator::SetObserver([&](const AnimatorEvent& e) { scorePops += e.op == "play" && e.name == "Score_fruit"; });
    MakeGame();
    Seconds(1);
    Fruit_Tap* fruit = Flying();
    ASSERT_NE(fruit, nullptr);
    Press(*fruit);
    EXPECT_TRUE(fruit->fall);
    EXPECT_FALSE(fruit->_isDrag);
    // The fruit's own body stops, so it stays where it was cut while the pieces move on with
    // bodies of their own.
    EXPECT_FALSE(fruit->fruit_body->simulated);
    EXPECT_FALSE(fruit->GetComponent<Button>()->interactable);
    EXPECT_TRUE(fruit->SplashParticle->activeSelf());
    EXPECT_FALSE(fruit->Shadow_Image->activeSelf());
    EXPECT_TRUE(fruit->array_ParticleObject[0]->activeSelf());
    // Works although the sliced fruit still exists, because Flying leaves out fruits that have
    // fall set.
    Fruit_Tap* next = Flying();
    ASSERT_NE(next, nullptr) << "the next fruit is thrown at once";
    EXPECT_NE(next, fruit);
    EXPECT_EQ(game->count_hit, 1);
    EXPECT_EQ(game->txt_score->text, "1");
    EXPECT_EQ(scorePops, 1);
    EXPECT_EQ(played, std::vector<std::string>{"Fruit"});

    Seconds(1.6);  // past the sliced fruit's 2.5 s: its timeout throws nothing
    EXPECT_EQ(Unsliced().size(), 1u);
    // The sliced fruit, whose pieces are still falling, and the one in flight.
    EXPECT_EQ(Fruits().size(), 2u);
    Seconds(0.5);  // 2 s after the slice
    EXPECT_EQ(Fruits().size(), 1u);
    // The next fruit was thrown about 2.1 s ago, still under its own 2.5 s, so it must be the same
    // object.
    EXPECT_EQ(Flying(), next);
    Animator::SetObserver(nullptr);
}

TEST_F(FruitSlicingTest, PassingOverASlicedFruitAgainPushesItsPiecesAndPostponesItsEndWithoutAPoint) {
    MakeGame();
    Seconds(1);
    Fruit_Tap* fruit = Flying();
    ASSERT_NE(fruit, nullptr);
    const Vector2 at = ScreenOf(*fruit);
    Press(*fruit);
    // Late enough that the first slice alone would end the fruit in another half second, yet early
    // enough that it still exists.
    Seconds(1.5);
    Rigidbody2D* piece = fruit->fruit_list[0].get();
    const Vector2 falling = piece->velocity();
    // The finger comes back over the spot the fruit stopped at.
    input().TouchBegan(3, {at.x - 200, at.y});
    // The finger first rests 200 pixels to the side for a frame, so the move that follows is what
    // passes over the spot.
    Frames(1);
    input().TouchMoved(3, at);
    Frames(1);
    EXPECT_NE(piece->velocity(), falling) << "the pieces were pushed again";
    EXPECT_EQ(game->count_hit, 1);
    EXPECT_EQ(played.size(), 1u);
    // By now about 3.4 s have gone by since the slice, well beyond 2 s, so the fruit can still be
    // there just because the second pass restarted the wait.
    Seconds(1.9);
    EXPECT_FALSE(fruit->IsDestroyRequested()) << "2 s from the latest pass, not the first";
    input().TouchEnded(3, at);
    Seconds(0.2);
    const std::vector<Fruit_Tap*> left = Fruits();
    // Compares addresses and does not read through the pointer, since the fruit should be gone by
    // now.
    EXPECT_EQ(std::count(left.begin(), left.end(), fruit), 0);
}

TEST_F(FruitSlicingTest, EveryWayOfPassingOverAFruitCountsItOnceAndHoveringCountsNothing) {
    // Each case gets the fruit's screen position, plays its own input and names the score that
    // must result.
    struct Case {
        const char* what;
        std::function<void(Vector2 at)> pass;
        int hits;
    };
    const Case cases[] = {
        {"a finger put down on it",
         [this](Vector2 at) {
             input().TouchBegan(0, at);
             Frames(1);
         },
         1},
        {"two fingers at once",
         [this](Vector2 at) {
             input().TouchBegan(0, at);
             // Ten pixels apart, both within the 49 pixel radius and in the same frame, so two
             // hits compete for one fruit.
             input().TouchBegan(1, {at.x + 10, at.y});
             Frames(1);
         },
         1},
        {"a swipe across it within one frame",
         [this](Vector2 at) {
             // Neither end of this swipe touches the fruit: both lie 300 pixels from a circle of
             // radius 49. It counts because the path between two frames is tested, not just the
             // point where the finger is.
             input().TouchBegan(0, {at.x - 300, at.y});
             Frames(1);
             input().TouchMoved(0, {at.x + 300, at.y});
             Frames(1);
         },
         1},
        {"a swipe that ends on it",
         [this](Vector2 at) {
             input().TouchBegan(0, {at.x - 300, at.y});
             Frames(1);
             input().TouchMoved(0, at);
             Frames(1);
         },
         1},
        {"the mouse dragged over it",
         [this](Vector2 at) {
             input().MouseButton(0, true, {at.x - 300, at.y});
             Frames(1);
             input().MouseMoved(at);
             Frames(1);
         },
         1},
        {"the mouse pressed where it hovers",
         [this](Vector2 at) {
             // The pointer is already on the fruit before the button goes down, so no movement
             // accompanies the press; the press itself has to count.
             input().MouseMoved(at);
             Frames(1);
             input().MouseButton(0, true, at);
             Frames(1);
         },
         1},
        {"the mouse hovering over it",
         [this](Vector2 at) {
             // The same path as the dragged mouse, but without the button held.
             input().MouseMoved({at.x - 300, at.y});
             Frames(1);
             input().MouseMoved(at);
             Frames(1);
         },
         0},
        {"a finger beside it and one far off the screen",
         [this](Vector2 at) {
             input().TouchBegan(0, {at.x + 200, at.y});
             input().TouchBegan(1, {-5000, 90000});
             Frames(1);
             // Extreme coordinates must not turn into a hit. The move runs along a line where x
             // plus y stays near 85000, while a point on the 1280 by 720 screen reaches 2000 at
             // most.
             input().TouchMoved(1, {1e30f, -1e30f});
             Frames(1);
         },
         0},
    };
    for (const Case& c : cases) {
        MakeGame();
        Seconds(1);
        Fruit_Tap* fruit = Flying();
        ASSERT_NE(fruit, nullptr) << c.what;
        c.pass(ScreenOf(*fruit));
        EXPECT_EQ(game->count_hit, c.hits) << c.what;
        EXPECT_EQ(fruit->fall, c.hits > 0) << c.what;
        // Holds for both outcomes: after a hit it is the newly thrown fruit, otherwise the one
        // that was missed.
        EXPECT_EQ(Unsliced().size(), 1u) << c.what;
        // Everything lets go, and the next case builds a new game.
        for (int finger : {0, 1}) input().TouchEnded(finger, {0, 0});
        input().MouseButton(0, false, {0, 0});
        // Lets the releases be handled while this game still exists, so that no held finger or
        // button reaches the next one.
        Frames(1);
        Object::Destroy(game->gameObject());
        // Destruction takes effect with the frame, so the old game is gone before the next case
        // builds its own.
        Frames(1);
        played.clear();
    }
}

TEST_F(FruitSlicingTest, PiecesBecomeBodiesAndFlyApartWhateverThePiecesTheFruitHas) {
    struct Case {
        int pieces;
        bool sliced;  // what the score says
    };
    for (const Case c : {Case{2, true}, Case{3, true}, Case{1, true}, Case{0, true}}) {
        MakeGame(c.pieces);
        Seconds(1);
        Fruit_Tap* fruit = Flying();
        ASSERT_NE(fruit, nullptr);
        // Read before the slice, as the expected impulse grows with it. Shadow, splash and juice
        // make three, so two pieces give 5 children and three give 6. With 5, the last piece needs
        // an impulse of at least 24.5, a speed of 4.9 at mass 5.
        const int children = fruit->transform()->childCount();
        Press(*fruit);
        EXPECT_EQ(game->count_hit, 1) << c.pieces << " pieces";
        // With one piece, front and back would be the same body, and with none they must not be
        // called at all. Those cases still have to score.
        if (c.pieces >= 2) {
            Rigidbody2D* left = fruit->fruit_list.front().get();
            Rigidbody2D* right = fruit->fruit_list.back().get();
            EXPECT_EQ(left->bodyType, RigidbodyType2D::Dynamic);
            EXPECT_EQ(right->bodyType, RigidbodyType2D::Dynamic);
            // k children: k rounds of impulses, each from 5 to 14 to the right for the last piece.
            EXPECT_GE(right->velocity().x * kPieceMass, 5.f * children - 0.5f);
            EXPECT_LE(left->velocity().x * kPieceMass, 5.f * children + 0.5f);
            const float apart = Vector2::Distance(left->position(), right->position());
            Seconds(0.3);
            EXPECT_GT(Vector2::Distance(left->position(), right->position()), apart + 0.5f);
        }
        Object::Destroy(game->gameObject());
        Frames(1);
    }
}

TEST_F(FruitSlicingTest, ReopeningShowsZeroAndBackFollowsTheRemoteSwitch) {
    MakeGame();
    Seconds(1);
    Press(*Flying());
    Seconds(1);
    Press(*Flying());
    ASSERT_EQ(game->count_hit, 2);
    game->Load_data();
    EXPECT_EQ(game->count_hit, 0);
    EXPECT_EQ(game->txt_score->text, "0");
    EXPECT_EQ(game->txt_ani->currentStateName(), "Score_fruit");

    // With the switch at 0, leaving must show the menu without asking for an ad.
    SetAdsMiniGame(0);
    game->Back();
    EXPECT_FALSE(game->scene->activeSelf());
    EXPECT_TRUE(menuHub->menu->activeSelf());
    EXPECT_TRUE(AdPositions().empty());
    // The first Back hid the scene, so it is shown again to leave it a second time.
    game->scene->SetActive(true);
    SetAdsMiniGame(1);
    game->Back();
    // The list holds one entry, which also confirms that the first Back added none.
    EXPECT_EQ(AdPositions(), std::vector<std::string>{"play_FruitNinja"});
}

TEST_F(FruitSlicingTest, TheBladeTrailsEachFingerAndFadesSoonAfterItLifts) {
    MakeGame();
    Frames(1);
    input().TouchBegan(0, {100, 100});
    input().TouchBegan(1, {900, 600});
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
        input().TouchMoved(0, {100.f + 60 * step, 100});
        Frames(1);
    }
    // One point for the frame of the touch and one for each of the four moves, from x 100 to 340.
    EXPECT_EQ(trail->PointsOf(0).size(), 5u);
    // Finger 1 never moves but still gains a point per frame, so its count matches that of the
    // moving finger.
    EXPECT_EQ(trail->PointsOf(1).size(), 5u) << "a finger held still keeps its point";
    // Points run from oldest to newest, so a finger moving right has its smallest x in front.
    EXPECT_LT(trail->PointsOf(0).front().x, trail->PointsOf(0).back().x);
    input().TouchEnded(0, {340, 100});
    Seconds(0.3);
    EXPECT_TRUE(trail->PointsOf(0).empty());
    // Finger 1 is still down, so lifting finger 0 must not clear its trail.
    EXPECT_FALSE(trail->PointsOf(1).empty());
    game->scene->SetActive(false);  // gone with its scene, the finger leaves no stale trail
    game->scene->SetActive(true);
    EXPECT_TRUE(trail->PointsOf(1).empty());
}

}  // namespace
}  // namespace kp::test
