#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/IdleHint.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "playroom/Drum.h"
#include "playroom/Guitar_music.h"
#include "playroom/Midi_Game.h"
#include "playroom/Music_Piano.h"
#include "playroom/Music_Rock.h"
#include "playroom/Music_Song.h"
#include "playroom/Piano_Control.h"
#include "playroom/harp.h"
#include "playroom/scene/GPlayScene.h"
#include "playroom/scene/PlayroomGames.h"

namespace kp::playroomscene {

using namespace kit;

namespace {

constexpr int kPianoKeys = 13;
constexpr int kPieces = 5;
constexpr int kSongButtons = 4;
constexpr int kSongsPerButton = 3;

// A piano key: pressing sinks it and plays its note, releasing raises it.
class PianoKey : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KP_CLASS(PianoKey)
public:
    int index = 0;
    void OnPointerDown(PointerEventData&) override {
        if (Piano_Control* piano = Piano_Control::Instance.get().get()) piano->Tap_Down(index);
    }
    void OnPointerUp(PointerEventData&) override {
        if (Piano_Control* piano = Piano_Control::Instance.get().get()) piano->Tap_Up(index);
    }
};

const ClassInfo& PianoKey::StaticClass() {
    static const ClassInfo info("PianoKey");
    return info;
}

// A thrown effect that removes itself; `pooled` copies only switch off, so the pool can hand them out again.
class Fade : public Behaviour {
    KP_CLASS(Fade)
public:
    float seconds = 0.6f;
    bool pooled = false;
    void OnEnable() override {
        if (pooled) Invoke("Off", seconds, [this] { gameObject()->SetActive(false); });
    }
    void Start() override {
        if (!pooled) Object::Destroy(gameObject(), seconds);
    }
};

const ClassInfo& Fade::StaticClass() {
    static const ClassInfo info("Fade");
    return info;
}

// The piano's piece effect: the room has no camera, so the copy lands at the origin outside any
// canvas, where nothing would draw it. It moves itself onto the room's canvas under the finger.
class TouchEffect : public Behaviour {
    KP_CLASS(TouchEffect)
public:
    Ref<GameObject> layer;  // where the copies show
    void Start() override {
        if (!layer) return;
        Canvas* canvas = layer->GetComponentInParent<Canvas>();
        if (!canvas) return;
        const Vector3 scale = transform()->localScale();
        transform()->SetParent(layer->transform(), false);
        transform()->SetLocalScale(scale);
        const Vector3 mouse = Input::mousePosition();
        transform()->SetPosition(canvas->rootCanvas()->ScreenToWorld({mouse.x, mouse.y}));
    }
};

const ClassInfo& TouchEffect::StaticClass() {
    static const ClassInfo info("TouchEffect");
    return info;
}

TemplateRef Effect(const std::string& name, const std::string& sprite, bool pooled,
                   std::function<void(GameObject&)> more = {}) {
    return MakeTemplate(name, [sprite, pooled, more](GameObject& g) {
        g.AddComponent<RectTransform>()->SetCentred({0, 0}, {80, 80});
        auto* image = g.AddComponent<Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        g.AddComponent<Fade>()->pooled = pooled;
        if (more) more(g);
    });
}

// One octave, C4 to C5: the key index is the semitone (and the note clip) from C4.
constexpr int kWhiteSemitones[] = {0, 2, 4, 5, 7, 9, 11, 12};
// A black key and the white key it stands to the right of.
constexpr struct { int semitone, afterWhite; } kBlackKeys[] = {{1, 0}, {3, 1}, {6, 3}, {8, 4}, {10, 5}};
constexpr float kWhiteStep = 114.f;
constexpr Vector2 kWhiteKey{108, 330}, kBlackKey{66, 210};
// The keys' tops, in the keyboard: each key hangs from a slot of no height there, so that its
// local height (rest 153, held 130) is the same whether it has been played or not.
constexpr float kKeyTop = 175.f;

float WhiteKeyX(float j) { return (j - 3.5f) * kWhiteStep; }

GameObject* PianoKeyAt(World& w, Transform* parent, Piano_Control& piano, int semitone, float x, Vector2 size,
                       const std::string& sprite) {
    const std::string n = std::to_string(semitone);
    GameObject* slot = Element(w, "slot" + n, parent, {x, kKeyTop - Piano_Control::kRestHeight}, {size.x, 0});
    GameObject* key = w.CreateObject("key" + n, slot->transform());
    key->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, Piano_Control::kRestHeight},
                                            size);
    key->AddComponent<Image>()->sprite = sprite;
    key->AddComponent<PianoKey>()->index = semitone;
    piano.btn[static_cast<std::size_t>(semitone)] = key;
    return key;
}

GameObject* BuildKeyboard(World& w, Transform* parent) {
    GameObject* panel = Panel(w, "pn_piano", parent);
    GameObject* body = ImageElement(w, "piano_body", panel->transform(), "piano_body", {0, 0}, {1000, 420});
    auto* piano = panel->AddComponent<Piano_Control>();
    QuietSource(panel);
    piano->audio_tap = BakedClips("piano_key_", kPianoKeys);
    piano->piano_tap = Effect("piano_tap", "fx_note", true);
    piano->piano_note = ImageElement(w, "piano_note", panel->transform(), "piano_note", {-570, 0}, {120, 120});
    piano->piano_note->SetActive(false);
    piano->btn.resize(kPianoKeys);
    // White keys first: the black keys over their tops are drawn, and take the press, above them.
    for (std::size_t j = 0; j < std::size(kWhiteSemitones); ++j)
        PianoKeyAt(w, body->transform(), *piano, kWhiteSemitones[j], WhiteKeyX(float(j)), kWhiteKey,
                   "piano_key_white_" + std::to_string(j));
    for (const auto& black : kBlackKeys)
        PianoKeyAt(w, body->transform(), *piano, black.semitone, WhiteKeyX(float(black.afterWhite) + 0.5f), kBlackKey,
                   "piano_key_black");
    // A tap on E, below the black keys.
    Hint(w, "hint_piano", panel->transform(), IdleHint::Gesture::Tap, {WhiteKeyX(2), -40});
    return panel;
}

GameObject* BuildPieces(World& w, Transform* parent) {
    GameObject* panel = Panel(w, "pn_pieces", parent);
    auto* player = panel->AddComponent<Music_Piano>();
    QuietSource(panel);
    player->music_piano = BakedClips("piano_piece_", kPieces);
    const Ref<GameObject> layer(panel);
    player->partical =
        Effect("partical", "fx_notes", false, [layer](GameObject& g) { g.AddComponent<TouchEffect>()->layer = layer; });
    player->Trumpet_music = ImageElement(w, "Trumpet_music", panel->transform(), "trumpet", {0, 160}, {200, 160});
    for (int i = 0; i < kPieces; ++i)
        Pressable(w, "piece" + std::to_string(i), panel->transform(), "piece_button_" + std::to_string(i),
                  {float(i - kPieces / 2) * 180.f, -120}, {150, 150}, panel, "Tap_Music", {i});
    return panel;
}

GameObject* BuildSongButtons(World& w, Transform* parent) {
    GameObject* panel = Panel(w, "pn_songs", parent);
    for (int id = 1; id <= kSongButtons; ++id) {
        const std::string n = std::to_string(id);
        GameObject* b = Element(w, "song" + n, panel->transform(), {(id - 2.5f) * 260.f, -60}, {200, 200});
        b->AddComponent<Image>()->sprite = "song_button_" + n + "_on";
        QuietSource(b);
        auto* song = b->AddComponent<Music_Song>();
        song->id = id;
        song->music_song = BakedClips("song" + n + "_", kSongsPerButton);
        song->tap_on = "song_button_" + n + "_on";
        song->tap_off = "song_button_" + n + "_off";
        song->partical = ImageElement(w, "partical", b->transform(), "fx_twinkle", {0, 130}, {80, 80});
        song->partical->GetComponent<Image>()->raycastTarget = false;
        song->partical->SetActive(false);
        b->AddComponent<Button>()->onClick.Add(b, "Tap");
    }
    return panel;
}

// A tap instrument's state machine: it idles, the tap state swings it, and the end of the tap
// state calls the instrument's idle handler.
AnimatorControllerPtr InstrumentController(const char* tapState, const char* idleState, const char* idleOp) {
    auto c = std::make_shared<AnimatorController>(std::string("instrument_") + tapState);
    c->AddState(idleState, 1.f, true);
    AnimatorState& tap = c->AddState(tapState, 0.5f);
    const std::vector<CurveKey> swing{{0, 0}, {0.12f, 8}, {0.25f, -8}, {0.37f, 4}, {0.5f, 0}};
    tap.Curve(AnimatedProperty::Rotation, swing);
    tap.Event(0.5f, idleOp);
    c->SetDefaultState(idleState);
    return c;
}

struct InstrumentLook {
    const char* name;  // picture and clip
    Vector2 at;
    const char* tapOp;
    const char* tapState;
    const char* idleOp;
    const char* idleState;
};

template <class Instrument>
Instrument* TapInstrument(World& w, Transform* parent, const InstrumentLook& look) {
    GameObject* g = ImageElement(w, look.name, parent, look.name, look.at, {220, 220});
    QuietSource(g)->clip = BakedClip(look.name);
    g->AddComponent<Animator>()->controller = InstrumentController(look.tapState, look.idleState, look.idleOp);
    auto* instrument = g->AddComponent<Instrument>();
    instrument->effect = Effect(std::string(look.name) + "_effect", look.at.x > 0 ? "fx_note_1" : "fx_note_0", false);
    g->AddComponent<Button>()->onClick.Add(g, look.tapOp);
    return instrument;
}

GameObject* BuildInstruments(World& w, Transform* parent) {
    GameObject* panel = Panel(w, "pn_instruments", parent);
    GameObject* effects = Element(w, "effects", panel->transform(), {0, 0}, {1280, 720});
    Transform* at = panel->transform();
    TapInstrument<harp>(w, at, {"harp", {-390, 0}, "Hand", "harprung", "Hand_Idle", "harp_idle"})->harp_parent =
        effects;
    TapInstrument<Music_Rock>(w, at, {"rock", {-130, 0}, "Rock_tap", "music_rock", "Rock_Idle", "rock_idle"})
        ->harp_parent = effects;
    TapInstrument<Drum>(w, at, {"drum", {130, 0}, "Drum_tap", "Drum_ani", "Drum_Idle", "Drum_idle"})->harp_parent =
        effects;
    TapInstrument<Guitar_music>(w, at,
                                {"guitar", {390, 0}, "dayGuitar_tap", "day_guitar", "dayGuitar_Idle", "day_idle"})
        ->guitar_parent = effects;
    return panel;
}

void BuildBattery(World& w, Transform* parent, Midi_Game& room) {
    GameObject* frame = ImageElement(w, "battery", parent, "battery_frame", {520, 310}, {180, 70});
    for (int i = 0; i < Midi_Game::kFullBattery; ++i)
        room.img_pin.push_back(ImageElement(w, "pin" + std::to_string(i), frame->transform(), "battery_bar",
                                            {-60 + i * 28.f, 0}, {22, 44}));
    // The toy phone asleep, not a warning: nothing a child can read as the device failing.
    // Modal: the keys under it neither show through nor take a press while it shows.
    GameObject* popup = ModalCard(w, "popup_hetpin", parent, "popup_battery", {520, 400});
    Ref<GameObject> self(popup);
    ImageElement(w, "Btn_close", popup->transform(), "small_button_close", {205, 145}, {90, 90})
        ->AddComponent<Button>()
        ->onClick.AddListener([self] {
            if (self) self->SetActive(false);
        });
    room.popup_hetpin = popup;
}

void BuildTabs(World& w, Transform* parent, GameObject* host, Midi_Game& room) {
    const char* tabs[] = {"music_tab_piano", "music_tab_pieces", "music_tab_songs", "music_tab_instruments"};
    for (int i = 0; i < 4; ++i) {
        const Vector2 at{-420.f + i * 170.f, 300};
        room.img_button.push_back(Pressable(w, tabs[i], parent, tabs[i], at, {140, 90}, host, "Click_Button", {i + 1}));
        GameObject* marker =
            ImageElement(w, "marker" + std::to_string(i), parent, "music_marker", at - Vector2{0, 60}, {60, 16});
        marker->SetActive(false);
        room.btn_mussic.push_back(marker);
    }
    const Vector2 games{260, 300};
    Pressable(w, "music_tab_games", parent, "music_tab_games", games, {140, 90}, host, "Tap_minigame");
    // The room never switches the last marker: it starts hidden, so one marker shows the selection.
    GameObject* gamesMarker = ImageElement(w, "marker_games", parent, "music_marker", games - Vector2{0, 60}, {60, 16});
    gamesMarker->SetActive(false);
    room.btn_mussic.push_back(gamesMarker);
}

GameObject* BuildMinigamePanel(World& w, Transform* parent) {
    GameObject* panel = Panel(w, "pn_minigame", parent);
    // Opaque, so the panel selected below it neither shows nor takes touches.
    ImageElement(w, "background", panel->transform(), "background_music", {0, 0}, {1280, 720});
    BuildFruitCatch(*panel);
    BuildNumberMatch(*panel);
    BuildInstrumentQuiz(*panel);
    Ref<GameObject> self(panel);
    ImageElement(w, "Btn_close", panel->transform(), "small_button_close", {540, 220}, {90, 90})
        ->AddComponent<Button>()
        ->onClick.AddListener([self] {
            if (self) self->SetActive(false);
        });
    return panel;
}

// The room opens on the panel last selected (the first on a fresh install), without counting a
// selection toward the room's interstitial.
void ShowStoredSelection(Midi_Game& room) {
    int id = Prefs::GetInt("id_game", 1);
    if (id < 1 || id > static_cast<int>(room.pn_game.size())) id = 1;
    room.pn_game[static_cast<std::size_t>(id - 1)]->SetActive(true);
    room.btn_mussic[static_cast<std::size_t>(id - 1)]->SetActive(true);
}

}  // namespace

GameObject* BuildMusicRoom(World& w, Transform* parent, GameObject* host, Midi_Game& room) {
    GameObject* panel = Panel(w, "music", parent);
    ImageElement(w, "background", panel->transform(), "background_music", {0, 0}, {1280, 720});
    GameObject* stage = Element(w, "stage", panel->transform(), {0, -40}, {1280, 640});
    room.pn_game = {BuildKeyboard(w, stage->transform()), BuildPieces(w, stage->transform()),
                    BuildSongButtons(w, stage->transform()), BuildInstruments(w, stage->transform())};
    BuildTabs(w, panel->transform(), host, room);
    ShowStoredSelection(room);
    room.partical1 = ImageElement(w, "partical1", panel->transform(), "big_fx_sparkle", {-560, -300}, {100, 100});
    room.partical2 = ImageElement(w, "partical2", panel->transform(), "big_fx_star", {560, -300}, {100, 100});
    room.pn_minigame = BuildMinigamePanel(w, panel->transform());
    BuildBattery(w, panel->transform(), room);
    BackKeyPresses(
        Pressable(w, "Btn_back", panel->transform(), "button_back", {-570, 300}, {100, 100}, host, "Scene_Menu"));
    return panel;
}

}  // namespace kp::playroomscene
