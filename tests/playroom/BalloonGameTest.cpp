/*
 * Plays the balloon game on simulated time, popping balloons by calling OnMouseDown and recording
 * the clips played. A song is a list of clip indices, and each pop uses up one note. Balloons move
 * between List_BubbleUse, those in play, and List_Bubble, the pool, so the tests read both lists
 * to follow reuse. MakeGame must run first, because the other helpers read `game`. The tests cover
 * the pool, a song's end, the pause after it, the win after the seventh song, replay and exit.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "playroom/Bubble_Script.h"
#include "playroom/Play_Game2.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

using State = Bubble_Script::Bubble_State;

class BalloonGameTest : public PlayroomTest {
protected:
    BalloonGameTest() {
        world->Get<PhysicsModule>();
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            if (e.action == AudioSource::Action::Play) played.push_back(e.clip);
        });
    }
    // The observer is static and captures this fixture, so it is removed before `played` is
    // destroyed.
    ~BalloonGameTest() override { AudioSource::SetObserver(nullptr); }
    void Run(double seconds) { WorldTest::Seconds(seconds); }

    // Balloons start at height 0 straight above x 0 and leave at height `top`: 3 units a second.
    Play_Game2* MakeGame(std::vector<std::vector<int>> songs, float top = 3.f) {
        // The height sets how long a balloon lives: 3 gives one second, 1.5 half a second, and 20
        // about 6.7 seconds, long enough to outlast the pause between songs.
        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("balloons");
        game = root->AddComponent<Play_Game2>();
        auto marker = [&](const char* name, Vector3 at) {
            GameObject* g = world->CreateObject(name, root->transform());
            g->transform()->SetLocalPosition(at);
            return g;
        };
        game->Start_Pos = marker("Start_Pos", {0, 0, 0});
        game->Right_Pos = marker("Right_Pos", {0, 0, 0});
        game->End_Pos = marker("End_Pos", {0, top, 0});
        game->Win_obj = marker("Win_obj", {0, 0, 0});
        game->Win_obj->SetActive(false);
        game->Excellent = marker("Excellent", {0, 0, 0});
        game->Excellent->SetActive(false);
        // append, not "n" + ...: GCC 12 at -O3 reports a false -Wrestrict on a literal plus a string
        for (int i = 0; i < 8; ++i)
            game->Clips.push_back(AudioClip::FromSamples(std::string("n").append(std::to_string(i)), {0.f}, 1, 100));
        std::vector<int>* slots[] = {&game->Song1, &game->Song2, &game->Song3, &game->Song4,
                                     &game->Song5, &game->Song6, &game->Song7};
        // Songs fill Song1 to Song7 in order. Missing ones leave their lists untouched, and
        // entries past the seventh are ignored.
        for (std::size_t i = 0; i < songs.size() && i < 7; ++i) *slots[i] = songs[i];
        game->Bubble = MakeTemplate("Bubble", [](GameObject& g) {
            auto* body = g.AddComponent<Rigidbody2D>();
            body->bodyType = RigidbodyType2D::Kinematic;
            auto* touch = g.AddComponent<CircleCollider2D>();
            auto* balloon = g.AddComponent<Bubble_Script>();
            balloon->My_Body = body;
            balloon->My_collider = touch;
            balloon->My_Sprite = g.AddComponent<SpriteRenderer>();
            balloon->Store_sp = {"red", "blue"};
            auto* source = g.AddComponent<AudioSource>();
            source->playOnAwake = false;
            balloon->Ad_source = source;
        });
        return game;
    }
    std::vector<Bubble_Script*> InPlay() const {
        // Empty references are skipped and the list's order is kept, which PopOne relies on when
        // it searches from the back for the youngest.
        std::vector<Bubble_Script*> out;
        for (const auto& b : game->List_BubbleUse)
            if (b) out.push_back(b.get());
        return out;
    }
    // Pops the youngest balloon that can still be popped.
    bool PopOne() {
        std::vector<Bubble_Script*> live = InPlay();
        for (auto it = live.rbegin(); it != live.rend(); ++it)
            if ((*it)->Is_state == State::HaveNotEat) {
                (*it)->OnMouseDown();
                return true;
            }
        return false;
    }
    // Pops `n` balloons, waiting for each to come.
    void Pop(int n) {
        // Each round tries a pop, and runs one frame after each failure. A balloon has to come
        // within 199 frames; if none does, the guard ends at 201 and the assertion fails. That
        // assertion leaves only Pop, so the calling test carries on.
        for (int i = 0; i < n; ++i) {
            int guard = 0;
            while (!PopOne() && guard++ < 200) Frames(1);
            ASSERT_LT(guard, 200) << "no balloon to pop for note " << i;
        }
    }

    Play_Game2* game = nullptr;
    std::vector<std::string> played;
};

TEST_F(BalloonGameTest, PooledBalloonsComeBackBeforeNewOnesAreMade) {
    MakeGame({{0}}, 1.5f);  // a balloon lives half a second
    std::set<GameObject*> made;
    for (int i = 0; i < 40; ++i) {
        Run(0.5);
        // Both lists are collected into one set, so a balloon counts once however often it changes
        // between play and pool.
        for (Bubble_Script* b : InPlay()) made.insert(b->gameObject());
        for (const auto& b : game->List_Bubble)
            if (b) made.insert(b->gameObject());
    }
    // Twenty spawns, yet only the few that can be in the air at once were ever made.
    EXPECT_LE(made.size(), 2u);
    EXPECT_GE(made.size(), 1u);
    for (Bubble_Script* b : InPlay()) EXPECT_NE(b->Is_state, State::Stop);
}

TEST_F(BalloonGameTest, BalloonLeavingAtTheTopGoesToThePoolInactive) {
    MakeGame({{0}});
    Run(0.55);
    ASSERT_EQ(InPlay().size(), 1u);
    Bubble_Script* first = InPlay()[0];
    // The balloon was already up at 0.55 seconds, so by 1.75 it has had more than the one second
    // its climb takes.
    Run(1.2);  // 3 units at 3 units a second
    EXPECT_EQ(first->Is_state, State::Stop);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_FALSE(game->List_Bubble.empty());
    EXPECT_EQ(game->List_Bubble.front().get(), first);
    Run(0.5);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "the pooled balloon is the next one out";
    EXPECT_EQ(first->Is_state, State::HaveNotEat);
}

TEST_F(BalloonGameTest, SongOfNNotesCompletesOnTheNthPopAndPlaysItsNotes) {
    MakeGame({{3, 1, 4, 1}, {2, 2}}, 20.f);
    Pop(3);
    EXPECT_FALSE(game->Finish);
    // Three of the four notes leave the game on song one.
    EXPECT_EQ(game->Index, 1);
    Pop(1);
    EXPECT_TRUE(game->Finish);
    EXPECT_EQ(game->Index, 2);
    // Finishing a song sets up the next one at once: the limit becomes 2, the length of {2, 2},
    // and the count returns to 0, although Finish stays true for the pause.
    EXPECT_EQ(game->Bubble_Limit, 2);
    EXPECT_EQ(game->totalBubble, 0);
    EXPECT_EQ(played, (std::vector<std::string>{"n3", "n1", "n4", "n1"}));
}

TEST_F(BalloonGameTest, BetweenSongsNothingComesAndRisingBalloonsCannotBePopped) {
    MakeGame({{0}, {1}}, 20.f);
    Run(1.6);  // three in the air
    // The first song has a single note, so this pop ends it while other balloons are still rising.
    Pop(1);
    Frames(1);
    // The oldest balloon needs about 6.7 seconds to leave at height 20, and this test ends before
    // that. The count therefore cannot drop by itself, and any growth after the pause means new
    // balloons.
    const std::size_t count = InPlay().size();
    for (Bubble_Script* b : InPlay()) {
        EXPECT_EQ(b->Is_state, State::Ate);
        EXPECT_FALSE(b->My_collider->enabled());
    }
    EXPECT_FALSE(PopOne());
    // The pause is bracketed from both sides: nothing new after 3.9 seconds, new balloons by 4.6.
    Run(3.9);
    EXPECT_EQ(InPlay().size(), count) << "nothing spawns during the pause";
    Run(0.7);
    EXPECT_FALSE(game->Finish);
    EXPECT_GT(InPlay().size(), count);
    EXPECT_TRUE(PopOne());
}

TEST_F(BalloonGameTest, APopOfABalloonAlreadyPoppedCountsNothing) {
    // Three notes keep the song open after one pop. With a single note the count would return to 0
    // and hide a double count.
    MakeGame({{0, 0, 0}}, 20.f);
    Run(0.55);
    Bubble_Script* b = InPlay().at(0);
    b->Finish();
    b->Finish();
    EXPECT_EQ(game->totalBubble, 1);
}

TEST_F(BalloonGameTest, LastNoteOfTheSeventhSongWinsWithOneInterstitial) {
    // The seventh song has two notes, so the state just before the win can be checked: no panel
    // and no ad after the first of them.
    MakeGame({{0}, {1}, {2}, {3}, {4}, {5}, {6, 7}}, 20.f);
    for (int song = 1; song <= 6; ++song) {
        Pop(1);
        // 4.1 seconds gets past the pause, so the next pop belongs to the next song.
        Run(4.1);
    }
    EXPECT_EQ(game->Index, 7);
    Pop(1);
    EXPECT_FALSE(game->Win_obj->activeSelf());
    EXPECT_EQ(CountImpressions("win_tapballon"), 0);
    Pop(1);
    EXPECT_EQ(game->Index, 8);
    EXPECT_TRUE(game->Finish);
    EXPECT_TRUE(game->Win_obj->activeSelf());
    game->Tran_song();  // a stray call after the win asks for nothing more
    // Longer than the pause between songs, so a following song or a second ad would have shown up
    // by now.
    Run(5);
    EXPECT_TRUE(game->Finish) << "no song follows the win";
    EXPECT_EQ(CountImpressions("win_tapballon"), 1);
}

TEST_F(BalloonGameTest, ReplayAfterTheWinStartsSongOneWithEveryBalloonPooled) {
    MakeGame({{0}, {0}, {0}, {0}, {0}, {0}, {0}}, 20.f);
    for (int song = 1; song <= 7; ++song) {
        Pop(1);
        Run(4.1);
    }
    ASSERT_TRUE(game->Win_obj->activeSelf());
    game->RePlay();
    EXPECT_TRUE(InPlay().empty());
    EXPECT_EQ(game->Index, 1);
    EXPECT_FALSE(game->Finish);
    EXPECT_FALSE(game->Win_obj->activeSelf());
    // Just over half a second brings the first balloon, as in a new game.
    Run(0.6);
    EXPECT_EQ(InPlay().size(), 1u);
}

TEST_F(BalloonGameTest, ExitPoolsTheBalloonsAndClosesAfterADelay) {
    MakeGame({{0}}, 20.f);
    Run(1.1);
    game->Exit();
    EXPECT_TRUE(InPlay().empty());
    // The balloons go at once, but the game object stays active at 0.5 seconds and is off by 0.7.
    Run(0.5);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    Run(0.2);
    EXPECT_FALSE(game->gameObject()->activeSelf());
}

}  // namespace
}  // namespace kp::test
