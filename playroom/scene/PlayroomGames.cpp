/*
 * Builds four minigames of the music room as stages that start hidden. Each public builder makes a
 * stage tied to the room's panel, adds a backdrop and the component that runs the game, then fills
 * that component's fields with markers, clips, picture names and UI parts. Buttons are wired by
 * method name to a target object, so the component with that method must sit on that object. The
 * fruit, number and quiz games are opened from one shared row of buttons, while the balloon game
 * is tied to the panel by a link alone. Much of the data is passed as parallel lists, where one
 * index means the same item in each list.
 */
#include "playroom/scene/PlayroomGames.h"

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/IdleHint.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "playroom/Bubble_Script.h"
#include "playroom/Fruit_Script.h"
#include "playroom/Number_script.h"
#include "playroom/Obj_script.h"
#include "playroom/PanelLink.h"
#include "playroom/PlayGame4.h"
#include "playroom/Play_Game2.h"
#include "playroom/Play_game3.h"
#include "playroom/Player_game1.h"
#include "playroom/RoomCover.h"
#include "playroom/scene/GPlayScene.h"

namespace kp::playroomscene {

using namespace kit;

namespace {

// Finds the outermost canvas above the panel, which the stage's RoomCover takes as its room. A
// panel with no canvas above it gives null, and that null is handed on to RoomCover unchanged.
Canvas* RoomCanvas(GameObject& panel) {
    Canvas* canvas = panel.GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

// A hidden stage of its own that outlives scene loads as the room does, and covers the room
// while it shows.
Stage RoomGame(World& w, const std::string& name, GameObject& panel) {
    const Stage g = GameRoot(w, name);
    g.root->AddComponent<RoomCover>()->room = RoomCanvas(panel);
    // The stage is switched off here, before the builders fill it, so what they add later goes
    // into an inactive object.
    g.root->SetActive(false);
    return g;
}

// The opening button of a game in the music room's minigame panel, in a row the three share.
void OpenButton(World& w, GameObject& panel, const std::string& name, const std::string& picture, float x,
                GameObject* game) {
    // The first game to ask creates the row and later ones find it by name, so the three builders
    // may run in any order. BuildInstrumentQuiz looks up the same name again, so renaming the row
    // means changing both places.
    Transform* row = panel.transform()->Find("games");
    if (!row) row = Element(w, "games", panel.transform(), {0, -10}, {900, 200})->transform();  // mid-room
    GameObject* button = ImageElement(w, name, row, picture, {x, 0}, {180, 180});
    // The listener holds a Ref rather than a bare pointer and tests it on each click, so a click
    // after the game object is gone does nothing.
    Ref<GameObject> target(game);
    button->AddComponent<Button>()->onClick.AddListener([target] {
        if (target) target->SetActive(true);
    });
    // Whatever way the room goes, an open game goes with it.
    auto* link = panel.AddComponent<PanelLink>();
    link->game = game;
    // The link must not open the game together with the panel, because here the button does that.
    // BuildBalloonGame has no such button and leaves this flag as it is.
    link->showWithPanel = false;
}

// A pop of `seconds` whose end switches the object off (through Obj_script.UnActive).
AnimatorControllerPtr PraiseController() {
    // Built on the first call and shared from then on, so a change to the returned controller
    // would reach each animator that uses it.
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("praise");
        // Grows from nothing to 1.2 at 0.3 s, settles at full size by 0.5 s, holds until 1.6 s and
        // shrinks to nothing at 2 s. The event below fires at that same moment, so the object is
        // switched off when it is already invisible.
        const std::vector<CurveKey> pop{{0, 0}, {0.3f, 1.2f}, {0.5f, 1}, {1.6f, 1}, {2, 0}};
        c->AddState("Show", 2.f)
            .Curve(AnimatedProperty::ScaleX, pop)
            .Curve(AnimatedProperty::ScaleY, pop)
            .Event(2.f, "UnActive");
        return c;
    }();
    return controller;
}

// Makes the praise star, switched off until the game shows it. The animation's closing event needs
// a receiver on the animated object itself, which is why Obj_script is added next to the Animator.
GameObject* Praise(World& w, GameObject* ui) {
    GameObject* g = ImageElement(w, "Excellent", ui->transform(), "praise_star", {0, 120}, {240, 240});
    // The star appears over the play area, so it must let taps through to what lies behind it.
    g->GetComponent<Image>()->raycastTarget = false;
    g->AddComponent<Obj_script>();
    g->AddComponent<Animator>()->controller = PraiseController();
    g->SetActive(false);
    return g;
}

// ---- Balloons ----

// The note clips are note_0 .. note_14, the C major scale from C4 to C6.
constexpr std::array<const char*, 15> kNoteNames = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5",
                                                    "D5", "E5", "F5", "G5", "A5", "B5", "C6"};

// Twinkle Twinkle Little Star, Happy Birthday, Jingle Bells, The Muffin Man, Old MacDonald,
// The Wheels on the Bus and Brahms' lullaby.
constexpr std::array<const char*, Play_Game2::kSongs> kSongs = {
    "C4 C4 G4 G4 A4 A4 G4 F4 F4 E4 E4 D4 D4 C4 G4 G4 F4 F4 E4 E4 D4 G4 G4 F4 F4 E4 E4 D4 "
    "C4 C4 G4 G4 A4 A4 G4 F4 F4 E4 E4 D4 D4 C4",
    "G4 G4 A4 G4 C5 B4 G4 G4 A4 G4 D5 C5 G4 G4 G5 E5 C5 B4 A4 F5 F5 E5 C5 D5 C5",
    "E4 E4 E4 E4 E4 E4 E4 G4 C4 D4 E4 F4 F4 F4 F4 F4 E4 E4 E4 E4 D4 D4 E4 D4 G4 "
    "E4 E4 E4 E4 E4 E4 E4 G4 C4 D4 E4 F4 F4 F4 F4 F4 E4 E4 E4 G4 G4 F4 D4 C4",
    "G4 C5 C5 D5 E5 C5 C5 B4 A4 A4 D5 B4 G4 G4 C5 C5 D5 E5 C5 C5 C5 D5 D5 G4 C5",
    "C5 C5 C5 G4 A4 A4 G4 E5 E5 D5 D5 C5 G4 C5 C5 C5 G4 A4 A4 G4 E5 E5 D5 D5 C5",
    "C4 F4 F4 F4 F4 A4 C5 A4 F4 G4 E4 C4 C5 A4 F4 C4 F4 F4 F4 F4 A4 C5 A4 F4 G4 C4 C4 F4",
    "E4 E4 G4 E4 E4 G4 E4 G4 C5 B4 A4 A4 G4 D4 E4 F4 D4 D4 E4 F4 D4 F4 B4 A4 G4 B4 C5",
};

// Turns a song written as note names into indexes into kNoteNames, which are also the numbers of
// the note clips: "C4 C4 G4" becomes 0, 0, 4. Names are split on any whitespace, and an empty text
// gives an empty list. An unknown name is logged and left out, so the song becomes one note
// shorter and the notes after it move up.
std::vector<int> Notes(const char* song) {
    std::vector<int> out;
    std::istringstream in(song);
    std::string note;
    while (in >> note) {
        // One side of the comparison is a std::string, so the characters are compared and not the
        // pointers.
        const auto* found = std::find(kNoteNames.begin(), kNoteNames.end(), note);
        if (found == kNoteNames.end()) {
            Debug::Log("balloon songs: no clip for note " + note);
            continue;
        }
        out.push_back(static_cast<int>(found - kNoteNames.begin()));
    }
    return out;
}

// Each colour is a suffix for three names: the balloon picture, the burst's object and the burst's
// particles. A new colour therefore needs both a "balloon_" picture and a "burst_" effect.
constexpr std::array<const char*, 4> kBalloonColours = {"red", "blue", "yellow", "pink"};

// Describes one balloon: body, touch circle, picture, sound source, script and a burst for each
// colour. The script's references are set here, so a part added to the balloon has to be handed to
// Bubble_Script in the same place.
TemplateRef BalloonTemplate() {
    return Scaled(
        "Bubble",
        [](GameObject& g) {
            auto* body = g.AddComponent<Rigidbody2D>();
            // A kinematic body is not pushed by forces or collisions, so the balloon moves only as
            // code tells it to.
            body->bodyType = RigidbodyType2D::Kinematic;
            body->gravityScale = 0.f;
            body->freezeRotation = true;
            auto* touch = g.AddComponent<CircleCollider2D>();
            touch->radius = 0.75f;
            // The circle is raised so that it spans from -0.45 to 1.05 in height, which covers the
            // upper part of the 2.3 high picture and leaves the string out of reach.
            touch->offset = {0, 0.3f};
            SpriteRenderer* sprite = Sprite(&g, "balloon_red", {1.6f, 2.3f}, 1);
            AudioSource* source = QuietSource(&g);
            auto* balloon = g.AddComponent<Bubble_Script>();
            balloon->My_Body = body;
            balloon->My_Sprite = sprite;
            balloon->My_collider = touch;
            balloon->Ad_source = source;
            // Pictures and bursts are added in the same pass, so index 2 is yellow in both lists.
            // Adding to only one of them would pair a balloon with another colour's burst.
            for (const char* colour : kBalloonColours) {
                balloon->Store_sp.push_back(std::string("balloon_") + colour);
                GameObject* fx = g.world().CreateObject(std::string("partical_") + colour, g.transform());
                Burst(fx, std::string("burst_") + colour, 12, true);
                // Each burst waits switched off, so a new balloon shows none of them.
                fx->SetActive(false);
                balloon->partical.push_back(fx);
            }
        },
        0.6f);
}

// ---- Fruit catch ----

struct FruitKind {
    // Also the tail of other names: BuildFruitCatch puts "icon_", "track_" and "gauge_" in front
    // of it, so "fruit_kiwi" needs a picture called "icon_fruit_kiwi" as well.
    const char* picture;
    Color32 colour;
    const char* sound;
};
// By Fruit_Script::Fruit_Type.
constexpr std::array<FruitKind, Fruit_Script::kKinds> kFruits = {{
    {"fruit_watermelon", {76, 175, 80, 255}, "say_watermelon"},
    {"fruit_cherry", {211, 47, 47, 255}, "say_cherry"},
    {"fruit_kiwi", {139, 195, 74, 255}, "say_kiwi"},
    {"fruit_orange", {255, 152, 0, 255}, "say_orange"},
    {"fruit_strawberry", {233, 30, 99, 255}, "say_berry"},
}};

TemplateRef FruitTemplate() {
    return Scaled(
        "Fruit",
        [](GameObject& g) {
            auto* body = g.AddComponent<Rigidbody2D>();
            // With no gravity the fruit does not speed up by itself; its motion has to come from
            // code.
            body->gravityScale = 0.f;
            body->freezeRotation = true;
            g.AddComponent<CircleCollider2D>()->radius = 0.6f;
            SpriteRenderer* sprite = Sprite(&g, kFruits[0].picture, {1.4f, 1.4f}, 1);
            AudioSource* source = QuietSource(&g);
            auto* fruit = g.AddComponent<Fruit_Script>();
            fruit->My_body = body;
            fruit->Is_Sprite = sprite;
            fruit->Ad_Source = source;
            GameObject* fx = g.world().CreateObject("Effect", g.transform());
            fruit->Effect = Burst(fx, "fx_sparkle", 10, false);
            // The three lists are filled in the order of kFruits, which is the order of
            // Fruit_Type, so a fruit's type picks its picture, colour and spoken name with one
            // index.
            for (const FruitKind& kind : kFruits) {
                fruit->Fruits.push_back(kind.picture);
                fruit->Colors_Fruit.push_back(kind.colour);
                fruit->clips.push_back(BakedClip(kind.sound));
            }
        },
        0.6f);
}

// The character: idle, a short catch, a happy loop at the win.
AnimatorControllerPtr CatcherController() {
    // Three states on the basket. "Hung" goes back to "Idle" by itself, while "Idle hoa qua" loops
    // with no transition out and lasts until code plays another state.
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("catcher");
        c->AddBool("Run");
        c->AddState("Idle", 1.f, true);
        const std::vector<CurveKey> squash{{0, 1}, {0.15f, 1.2f}, {0.3f, 1}};
        c->AddState("Hung", 0.3f).Curve(AnimatedProperty::ScaleX, squash);
        const std::vector<CurveKey> hop{{0, 0}, {0.3f, 40.f}, {0.6f, 0}};
        c->AddState("Idle hoa qua", 0.6f, true).Curve(AnimatedProperty::PositionY, hop);
        // The exit time is a share of the state's length, so 1 means that the whole 0.3 s squash
        // plays before the basket is idle again.
        c->AddTransition("Hung", "Idle").ExitTime(1.f);
        c->SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

}  // namespace

// Builds the balloon song game. The template, note clips and songs go to Play_Game2, and the UI
// gets the praise star, the win panel and a hint that follows a live balloon.
void BuildBalloonGame(GameObject& panel) {
    World& w = panel.world();
    const Stage g = RoomGame(w, "BalloonGame", panel);
    panel.AddComponent<PanelLink>()->game = g.root;
    Backdrop(w, g.root, "background_balloon");

    auto* game = g.root->AddComponent<Play_Game2>();
    game->Ad_Source = QuietSource(g.root);
    game->Ad_Source->clip = BakedClip("say_excellent");
    game->Start_Pos = Marker(w, "Start_Pos", g.root, {0, -3.f});
    game->Right_Pos = Marker(w, "Right_Pos", g.root, {5.4f, 0});
    game->End_Pos = Marker(w, "End_Pos", g.root, {0, 4.4f});
    game->Bubble = BalloonTemplate();
    // The clips are added in the order of kNoteNames, so the numbers made by Notes can be used
    // directly as indexes into this list.
    for (std::size_t i = 0; i < kNoteNames.size(); ++i) game->Clips.push_back(BakedClip("note_" + std::to_string(i)));
    // The songs are separate fields, and this table lets the loop reach them by number. It has
    // seven entries, so raising Play_Game2::kSongs needs a new field and a new entry here, or the
    // loop would read past the end.
    std::vector<int>* songs[] = {&game->Song1, &game->Song2, &game->Song3, &game->Song4,
                                 &game->Song5, &game->Song6, &game->Song7};
    for (int i = 0; i < Play_Game2::kSongs; ++i) *songs[i] = Notes(kSongs[i]);
    game->Finish_ef = Confetti(w, g.root);

    // Both home buttons below send their "Home_1" call to this UI object.
    g.ui->AddComponent<Obj_script>();
    GameObject* room = panel.transform()->root()->gameObject();
    // This button carries two calls: "Home_1" on the game's UI, then "Scene_Menu" on the topmost
    // object above the panel. The win panel's home button is wired the same way, so keep the two
    // alike.
    ButtonOf(BackKeyPresses(
                 Pressable(w, "Btn_home", g.ui->transform(), "button_back", {-570, 300}, {100, 100}, g.ui, "Home_1")))
        ->onClick.Add(room, "Scene_Menu");
    // Made before the win panel, so the panel draws over the star if both are showing.
    game->Excellent = Praise(w, g.ui);
    GameObject* win = WinPanel(w, g.ui);
    Pressable(w, "Btn_replay", win->transform(), "button_replay", {-120, -200}, {130, 130}, g.root, "RePlay");
    ButtonOf(BackKeyPresses(
                 Pressable(w, "Btn_home", win->transform(), "button_home", {120, -200}, {130, 130}, g.ui, "Home_1")))
        ->onClick.Add(room, "Scene_Menu");
    game->Win_obj = win;
    // A tap on a balloon on its way up (mid-screen, where the hand can stay with it).
    IdleHint* hint = Hint(w, "hint_pop", g.ui->transform(), IdleHint::Gesture::Tap, {0, -40});
    hint->quietWhile.emplace_back(win);
    // The lambda is mutable because it remembers the followed balloon between calls. Both captures
    // are Refs, since the game or the balloon may be gone by the next call. An empty result means
    // there is nothing to point at now.
    hint->tapAt = [game = Ref<Play_Game2>(game), followed = Ref<GameObject>()]() mutable -> std::optional<Vector2> {
        const Camera* camera = Camera::main();
        if (!game || !camera) return std::nullopt;
        // Changes a world position into canvas units measured from the centre. A balloon at half
        // the screen's width in pixels gets x = 0, and one at the right edge gets half the
        // reference width.
        auto place = [&](const GameObject& balloon) {
            const Vector3 p = camera->WorldToScreenPoint(balloon.transform()->position());
            return Vector2{p.x * Canvas::kReferenceWidth / float(Screen::width()) - Canvas::kReferenceWidth / 2,
                           p.y * Canvas::kReferenceHeight / float(Screen::height()) - Canvas::kReferenceHeight / 2};
        };
        // Accepts a balloon that is switched on and within 200 units of the centre in height and
        // 520 in width. The null test comes first because place() dereferences the balloon.
        auto inReach = [&](const GameObject* b) {
            return b && b->activeInHierarchy() && std::fabs(place(*b).y) < 200.f && std::fabs(place(*b).x) < 520.f;
        };
        // The hint keeps to one balloon until it is popped or drifts out of reach, and only then
        // takes the first suitable one in the list. Searching afresh on each call could make the
        // hand jump between balloons.
        if (!inReach(followed.get())) {
            followed = Ref<GameObject>();
            for (const Ref<Bubble_Script>& b : game->List_BubbleUse)
                if (b && inReach(b->gameObject())) {
                    followed = b->gameObject();
                    break;
                }
        }
        if (!followed) return std::nullopt;
        return place(*followed) + Vector2{0, 20};  // on the balloon's body, above its string
    };
}

// The basket's height (world units): clear of the screen's bottom edge.
constexpr float kBasketY = -2.35f;

// Builds the fruit game around the basket, which carries the Player_game1 component, so the replay
// button targets the basket and not the stage. The drag hint turns the basket's world height into
// canvas units at 100 to one, so -2.35 becomes -235.
void BuildFruitCatch(GameObject& panel) {
    World& w = panel.world();
    const Stage g = RoomGame(w, "FruitCatch", panel);
    OpenButton(w, panel, "Btn_fruit", "minigame_fruit", -300, g.root);
    Backdrop(w, g.root, "background_fruit");

    GameObject* player = Marker(w, "Player", g.root, {0, kBasketY});
    Sprite(player, "basket", {2.2f, 2.2f}, 2);
    auto* catchArea = player->AddComponent<BoxCollider2D>();
    // As a trigger the area reports the fruit that enters it but does not stop or deflect it.
    catchArea->isTrigger = true;
    // The area is 1.8 wide under a 2.2 wide picture and, with the offset, lies from 0.2 to 0.8
    // above the basket's centre. Fruit therefore counts near the rim, not at the sides or the
    // bottom.
    catchArea->size = {1.8f, 0.6f};
    catchArea->offset = {0, 0.5f};
    auto* looks = player->AddComponent<Animator>();
    looks->controller = CatcherController();
    auto* game = player->AddComponent<Player_game1>();
    game->Player = looks;
    game->Ad_Source = QuietSource(player);
    game->Win_clip = BakedClip("fanfare");
    game->Pos_start = Marker(w, "Pos_start", g.root, {0, 4.1f});
    game->Pos_End = Marker(w, "Pos_End", g.root, {-5.6f, -2.4f});
    game->Pos_Reset = Marker(w, "Pos_Reset", g.root, {5.6f, -4.2f});
    game->Pos_Left = Marker(w, "Pos_Left", g.root, {-5.4f, 0});
    game->Fruit = FruitTemplate();
    game->Finish_ef = Confetti(w, g.root);

    // Pointers to the gauge fields in the same order as kFruits, so that the loop can fill each
    // one by its fruit's index. Reordering one list without the other would make a catch fill the
    // wrong gauge.
    Ref<Image> Player_game1::*gauges[] = {&Player_game1::WaterMelon_Im, &Player_game1::Cherry_Im,
                                          &Player_game1::Kiwi_Im, &Player_game1::Orange_Im, &Player_game1::Berry_Im};
    for (int i = 0; i < Fruit_Script::kKinds; ++i) {
        // The whole-number division finds the middle fruit: with five kinds, i = 0 stands at -260,
        // i = 2 at 0 and i = 4 at 260.
        const Vector2 at{float(i - Fruit_Script::kKinds / 2) * 130.f,
                         300};  // centred: clear of the sun and the way back
        ImageElement(w, std::string("icon_") + kFruits[i].picture, g.ui->transform(),
                     std::string("icon_") + kFruits[i].picture, at, {56, 56});
        // A shaded track under each gauge shows how much is still to catch.
        GameObject* track = ImageElement(w, std::string("track_") + kFruits[i].picture, g.ui->transform(),
                                         "fruit_gauge", at - Vector2{0, 50}, {100, 22});
        track->GetComponent<Image>()->color = {0.2f, 0.25f, 0.3f, 0.35f};
        track->GetComponent<Image>()->raycastTarget = false;
        // Same place and size as the track and made after it, so the filled part draws over the
        // shade.
        GameObject* gauge = ImageElement(w, std::string("gauge_") + kFruits[i].picture, g.ui->transform(),
                                         "fruit_gauge", at - Vector2{0, 50}, {100, 22});
        gauge->GetComponent<Image>()->fillAmount = 0.f;
        game->*gauges[i] = gauge->GetComponent<Image>();
    }

    g.ui->AddComponent<Obj_script>();
    GameObject* exit = BackKeyPresses(
        Pressable(w, "Btn_home", g.ui->transform(), "button_back", {-570, 300}, {100, 100}, g.ui, "Home"));
    // The second call passes the stage's root as the argument of "Exit". The win panel's home
    // button gets the same pair of calls.
    ButtonOf(exit)->onClick.Add(g.ui, "Exit", {g.root});
    GameObject* win = WinPanel(w, g.ui);
    Pressable(w, "Btn_replay", win->transform(), "button_replay", {-120, -200}, {130, 130}, player, "Replay");
    GameObject* home = BackKeyPresses(
        Pressable(w, "Btn_home", win->transform(), "button_home", {120, -200}, {130, 130}, g.ui, "Home"));
    ButtonOf(home)->onClick.Add(g.ui, "Exit", {g.root});
    game->Win_obj = win;
    // The basket, dragged from side to side.
    Hint(w, "hint_drag", g.ui->transform(), IdleHint::Gesture::Drag, {-220, kBasketY * 100.f}, {220, kBasketY * 100.f})
        ->quietWhile.emplace_back(win);
}

// Builds the matching game, with numbers on the left and counted groups on the right. Play_game3
// sits on the stage's root and gets both columns as lists.
void BuildNumberMatch(GameObject& panel) {
    World& w = panel.world();
    const Stage g = RoomGame(w, "NumberMatch", panel);
    OpenButton(w, panel, "Btn_numbers", "minigame_numbers", 0, g.root);
    Backdrop(w, g.root, "background_numbers");  // the room's, without bubbles behind the items

    auto* game = g.root->AddComponent<Play_game3>();
    game->Game_3 = g.root;
    game->Ad_source = QuietSource(g.root);
    game->Clip_good = BakedClip("success");
    game->Clip_bad = BakedClip("fail");
    game->Clip_finish = BakedClip("fanfare");
    // The lists start at 0 while the numbers start at 1, so the picture, group and spoken word for
    // n are at index n - 1.
    for (int n = 1; n <= Play_game3::kHighest; ++n) {
        game->Number_sp.push_back("number_" + std::to_string(n));
        game->Character_sp.push_back("count_group_" + std::to_string(n));
        game->Clips.push_back(BakedClip("say_" + std::to_string(n)));
    }
    // Makes one item of either column, with a line and a sound source of its own. The items of a
    // column all start with the picture for 1, so it is only a starting face and does not tell
    // which number the item holds.
    auto item = [&](const std::string& name, Vector2 at, Number_script::Number_State column) {
        GameObject* g2 =
            ImageElement(w, name, g.ui->transform(),
                         column == Number_script::Number_State::Number ? "number_1" : "count_group_1", at, {120, 120});
        auto* line = g2->AddComponent<LineRenderer>();
        line->SetWidth(0.12f);
        line->startColor = line->endColor = Color32{255, 87, 34, 255};
        // Puts the line on a named sorting layer, so its drawing order does not depend on when the
        // item was made.
        line->sortingLayerID = SortingLayer::NameToID("Effects");
        auto* number = g2->AddComponent<Number_script>();
        number->My_Im = g2->GetComponent<Image>();
        number->line = line;
        number->Is_State = column;
        number->Ad_Source = QuietSource(g2);
        return number;
    };
    for (int k = 0; k < Play_game3::kPairs; ++k) {
        // The rows go down from the top: k = 0, 1, 2 give 220, 0 and -220.
        const float y = 220.f - 220.f * k;  // the pictures (200 high) a finger's width apart
        game->Numbers.emplace_back(item("Number" + std::to_string(k), {-320, y}, Number_script::Number_State::Number));
        game->characters.emplace_back(
            item("Character" + std::to_string(k), {320, y}, Number_script::Number_State::Character));
    }
    BackKeyPresses(Pressable(w, "Btn_back", g.ui->transform(), "button_back", {-570, 300}, {100, 100}, g.root, "Back"));
    // A line from a number across to the pictures.
    Hint(w, "hint_line", g.ui->transform(), IdleHint::Gesture::Line, {-320, 200}, {320, 0});
}

// Builds the quiz: nine answer pictures in a grid, the name above them, and buttons to start,
// listen again and change the set. The instrument lists must be filled before the grid is made,
// and the opening button must exist before the row is looked up at the end.
void BuildInstrumentQuiz(GameObject& panel) {
    struct Instrument {
        // Names three assets: the picture "instr_piano", the sound "instr_piano" and the spoken
        // "say_piano".
        const char* key;
        const char* name;
    };
    // Three sets of nine, in the order the quiz deals them.
    static constexpr std::array<Instrument, PlayGame4::kInstruments> kInstruments = {{
        {"piano", "Piano"},
        {"violin", "Violin"},
        {"trumpet", "Trumpet"},
        {"flute", "Flute"},
        {"guitar", "Guitar"},
        {"drum", "Drum"},
        {"harp", "Harp"},
        {"saxophone", "Saxophone"},
        {"xylophone", "Xylophone"},
        {"cello", "Cello"},
        {"clarinet", "Clarinet"},
        {"accordion", "Accordion"},
        {"organ", "Organ"},
        {"banjo", "Banjo"},
        {"trombone", "Trombone"},
        {"tuba", "Tuba"},
        {"harmonica", "Harmonica"},
        {"bells", "Bells"},
        {"oboe", "Oboe"},
        {"bagpipe", "Bagpipe"},
        {"sitar", "Sitar"},
        {"marimba", "Marimba"},
        {"timpani", "Timpani"},
        {"viola", "Viola"},
        {"double_bass", "Double bass"},
        {"french_horn", "French horn"},
        {"recorder", "Recorder"},
    }};
    World& w = panel.world();
    const Stage g = RoomGame(w, "InstrumentQuiz", panel);
    OpenButton(w, panel, "Btn_quiz", "minigame_quiz", 300, g.root);
    Backdrop(w, g.root, "background_music");

    auto* quiz = g.root->AddComponent<PlayGame4>();
    // Picture, sound, spoken name and written name are added together, so one index finds all four
    // for an instrument.
    for (const Instrument& i : kInstruments) {
        quiz->Instrucments.push_back(std::string("instr_") + i.key);
        quiz->SoundInstrucments.push_back(BakedClip(std::string("instr_") + i.key));
        quiz->NameInstSound.push_back(BakedClip(std::string("say_") + i.key));
        quiz->IntrNames.push_back(i.name);
    }
    // In this list and the next, index 0 is the wrong answer and index 1 the right one.
    quiz->Resultsp = {"quiz_wrong", "quiz_right"};
    quiz->Result_Sound = {BakedClip("fail"), BakedClip("fanfare")};
    // Three sources on separate objects, so that one can start or stop without cutting off the
    // others.
    quiz->Ad_Source = QuietSource(Marker(w, "Ad_Source", g.root, {0, 0}));
    quiz->Result_Source = QuietSource(Marker(w, "Result_Source", g.root, {0, 0}));
    quiz->Instr_Source = QuietSource(Marker(w, "Instr_Source", g.root, {0, 0}));

    for (int p = 0; p < PlayGame4::kPerSet; ++p) {
        // Three columns filled row by row: p = 0 is at (-190, 170), p = 4 at (0, -20) and p = 8 at
        // (190, -210). The hint below uses the place of p = 4, the middle picture.
        const Vector2 at{-190.f + float(p % 3) * 190.f, 170.f - float(p / 3) * 190.f};
        // The button passes its place in the grid, not an instrument's number in the full list, so
        // the quiz has to combine it with the set being shown. The pictures given here are those
        // of the first set.
        GameObject* answer = Pressable(w, "answer" + std::to_string(p), g.ui->transform(), quiz->Instrucments[p], at,
                                       {180, 180}, g.root, "SelectAnswer", {p});
        quiz->Instrucment_Im.emplace_back(answer->GetComponent<Image>());
    }
    GameObject* mark = ImageElement(w, "Result_Im", g.ui->transform(), "quiz_right", {0, 0}, {120, 120});
    // The mark can lie over an answer, so it must not take the taps meant for the picture under
    // it.
    mark->GetComponent<Image>()->raycastTarget = false;
    mark->SetActive(false);
    quiz->Result_Im = mark->GetComponent<Image>();
    // The name turns white after a wrong pick: a dark plate keeps it readable on the pale room.
    GameObject* plate = Element(w, "name_plate", g.ui->transform(), {0, 312}, {460, 80});
    auto* plateShade = plate->AddComponent<Image>();
    plateShade->sprite = "quiz_name_plate";
    plateShade->raycastTarget = false;
    plate->SetActive(false);  // shown with the first name
    quiz->NamePlate = plate;
    // Made after the plate so that the text draws on top of it.
    GameObject* name = TextElement(w, "InstrucmentName", g.ui->transform(), "", {0, 315}, {600, 70}, 52);
    quiz->InstrucmentName = name->GetComponent<Text>();

    quiz->Btn_start =
        Pressable(w, "Btn_start", g.ui->transform(), "button_play", {480, 0}, {150, 150}, g.root, "StartGame");
    Pressable(w, "Btn_listen", g.ui->transform(), "button_listen", {480, -180}, {130, 130}, g.root, "ReListen");
    // The set buttons are squares of their own colour, unlike the round way back.
    Pressable(w, "Btn_next", g.ui->transform(), "quiz_set_next", {480, 180}, {110, 110}, g.root, "Next");
    Pressable(w, "Btn_previous", g.ui->transform(), "quiz_set_previous", {-480, 180}, {110, 110}, g.root, "Previous");
    BackKeyPresses(Pressable(w, "Btn_exit", g.ui->transform(), "button_back", {-570, 300}, {100, 100}, g.root, "Exit"));
    // First the start button, then a picture.
    Hint(w, "hint_quiz", g.ui->transform(), IdleHint::Gesture::Tap, {0, -20})->tapFirst = quiz->Btn_start;

    GameObject* confetti = Marker(w, "confetti", g.root, {0, 2.f});
    quiz->confetti = Burst(confetti, "confetti", 40, false);
    GameObject* dark =
        Element(w, "Dark", g.ui->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    auto* shade = dark->AddComponent<Image>();
    shade->color = {0, 0, 0, 0.6f};
    // The shade covers the whole canvas once unfolded and is made last, so as a raycast target it
    // would block every button beneath it.
    shade->raycastTarget = false;
    auto* fade = dark->AddComponent<Animator>();
    static const AnimatorControllerPtr fadeController = [] {
        auto c = std::make_shared<AnimatorController>("dark");
        // Pictures on a canvas do not fade by the curve: the shade waits off screen and unfolds.
        c->AddState("Clear", 1.f).Curve(AnimatedProperty::PositionY, {{0, 4 * Canvas::kReferenceHeight}});
        // Unfolds in height from nothing to full over 0.5 s and stays full for the last 0.1 s. No
        // transition leads back to "Clear", so code has to play that state to clear the screen.
        c->AddState("TranScene", 0.6f).Curve(AnimatedProperty::ScaleY, {{0, 0}, {0.5f, 1}, {0.6f, 1}});
        c->SetDefaultState("Clear");
        return c;
    }();
    fade->controller = fadeController;
    quiz->Dark = fade;
    quiz->Mini_Game = &panel;
    // MainMenu is set only when the panel has a parent; otherwise the field keeps its initial
    // value.
    if (Transform* room = panel.transform()->parent()) quiz->MainMenu = room->gameObject();
    // The row is there by now because OpenButton above found or made it.
    if (Transform* row = panel.transform()->Find("games")) quiz->Moregame = row->gameObject();
}

}  // namespace kp::playroomscene
