#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/IdleHint.h"
#include "kit/UiPieces.h"
#include "playroom/Game_Manager.h"
#include "playroom/Img_Number.h"
#include "playroom/PhoneTables.h"
#include "playroom/btn_phone.h"
#include "playroom/scene/GPlayScene.h"
#include "shell/ParentalGate.h"

namespace kp::playroomscene {

using namespace kit;

namespace {

constexpr Vector2 kKeySize{116, 90};

// A pop: the scale grows by `by` and comes back over `seconds`.
void Pop(AnimatorState& state, float seconds, float by) {
    const std::vector<CurveKey> keys{{0, 1}, {seconds / 2, 1 + by}, {seconds, 1}};
    state.Curve(AnimatedProperty::ScaleX, keys).Curve(AnimatedProperty::ScaleY, keys);
}

// The key press: a short pop whose end switches the key's state machine off again.
AnimatorControllerPtr KeyPressController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("phone_key");
        AnimatorState& press = c->AddState("press", 0.25f);
        Pop(press, 0.25f, 0.15f);
        press.Event(0.25f, "ani_false");
        return c;
    }();
    return controller;
}

// The screen picture: one state per key face, each a pop.
AnimatorControllerPtr ScreenController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("phone_screen");
        for (const phone::KeyRow& row : phone::kKeys)
            for (std::string_view name : {row.digit, row.noteState, row.animal})
                Pop(c->AddState(std::string(name), 0.5f), 0.5f, 0.2f);
        c->SetDefaultState("1");
        return c;
    }();
    return controller;
}

// The message bubble: folded away until the message is opened.
AnimatorControllerPtr BubbleController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("message_bubble");
        const std::vector<CurveKey> hidden{{0, 0}};
        c->AddState("MessengerOff", 0.1f)
            .Curve(AnimatedProperty::ScaleX, hidden)
            .Curve(AnimatedProperty::ScaleY, hidden);
        const std::vector<CurveKey> open{{0, 0}, {0.3f, 1.1f}, {0.4f, 1}};
        c->AddState("Messenger", 0.4f).Curve(AnimatedProperty::ScaleX, open).Curve(AnimatedProperty::ScaleY, open);
        c->SetDefaultState("MessengerOff");
        return c;
    }();
    return controller;
}

// Shows the picture of the screen's current state ("1" the digit, "note1" the note, "bo" the animal).
class ScreenPicture : public Behaviour {
    KP_CLASS(ScreenPicture)
public:
    void LateUpdate() override {
        auto* animator = GetComponent<Animator>();
        auto* image = GetComponent<Image>();
        if (!animator || !image) return;
        const std::string& state = animator->currentStateName();
        for (std::size_t i = 0; i < phone::kKeys.size(); ++i) {
            const phone::KeyRow& row = phone::kKeys[i];
            const std::string n = std::to_string(i + 1);
            if (state == row.digit)
                image->sprite = "screen_digit_" + n;
            else if (state == row.noteState)
                image->sprite = "screen_note_" + n;
            else if (state == row.animal)
                image->sprite = "screen_animal_" + std::string(row.animal);
        }
    }
};

const ClassInfo& ScreenPicture::StaticClass() {
    static const ClassInfo info("ScreenPicture");
    return info;
}

Vector2 KeyPlace(int index) { return {float(index % 3 - 1) * 140.f, 45.f - float(index / 3) * 100.f}; }

// The nine keys, each with its three faces (digit, note, animal) as children.
void BuildKeys(World& w, Transform* keypad, GameObject* host, Game_Manager& phone) {
    for (int i = 0; i < phone::kKeyCount; ++i) {
        const phone::KeyRow& row = phone::kKeys[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i + 1);
        GameObject* key =
            Pressable(w, "key" + n, keypad, "key_digit_" + n, KeyPlace(i), kKeySize, host, "Btn_Number", {i + 1});
        key->GetComponent<Image>()->color = Color::Clear();  // the faces draw the key
        auto* press = key->AddComponent<Animator>();
        press->controller = KeyPressController();
        press->SetEnabled(false);  // the press enables it, the end of the animation disables it
        key->AddComponent<btn_phone>();
        phone.btn_number.push_back(key);
        auto face = [&](const std::string& name, const std::string& sprite) {
            GameObject* f = ImageElement(w, name, key->transform(), sprite, {0, 0}, kKeySize);
            f->GetComponent<Image>()->raycastTarget = false;
            return f;
        };
        phone.text_btn.push_back(face("text", "key_digit_" + n));
        phone.note_btn.push_back(face("note", "key_note_" + n));
        phone.animal_btn.push_back(face("animal", "key_animal_" + std::string(row.animal)));
    }
}

void BuildKeypad(World& w, Transform* phoneBody, GameObject* host, Game_Manager& phone) {
    GameObject* keypad = Element(w, "pn_phone", phoneBody, {0, -40}, {440, 560});
    phone.pn_phone = keypad;

    GameObject* screen =
        ImageElement(w, "img_numbersceen", keypad->transform(), "screen_digit_1", {0, 200}, {200, 150});
    screen->AddComponent<Animator>()->controller = ScreenController();
    screen->AddComponent<ScreenPicture>();
    screen->AddComponent<Img_Number>();
    screen->SetActive(false);
    phone.img_numbersceen = screen;

    BuildKeys(w, keypad->transform(), host, phone);
    // Beside the phone but part of the keypad screen, so that it never opens the song screen
    // under a ringing call or an unread message.
    Pressable(w, "Btn_song", keypad->transform(), "button_song", {-420, -160}, {140, 140}, host, "Call_Music");
    // A tap on the middle key.
    Hint(w, "hint_keys", keypad->transform(), IdleHint::Gesture::Tap, {0, 0})->tapFirst = phone.btn_number[4];

    // The mode row, inside the phone under the keys: the current mode and the next one are
    // buttons to the next mode; the previous one is only a faded hint, as a press on it would
    // not lead to it.
    phone.btn_sp = {"mode_digits", "mode_notes", "mode_animals"};
    phone.img_left = ImageElement(w, "img_left", keypad->transform(), "side_mode_animals", {-140, -250}, {76, 76});
    phone.img_left->GetComponent<Image>()->color = Color{1, 1, 1, 0.45f};
    phone.img_left->GetComponent<Image>()->raycastTarget = false;
    phone.img_center =
        Pressable(w, "img_center", keypad->transform(), "mode_digits", {0, -250}, {96, 96}, host, "phone_number");
    phone.img_right =
        Pressable(w, "img_right", keypad->transform(), "side_mode_notes", {140, -250}, {76, 76}, host, "phone_number");
}

void BuildSongScreen(World& w, Transform* phoneBody, GameObject* host, Game_Manager& phone) {
    GameObject* screen = Element(w, "pn_music", phoneBody, {0, 0}, {440, 560});
    screen->SetActive(false);
    phone.pn_music = screen;
    // The picture sits inside the phone's screen, under the clock; the title below it.
    phone.img_song = ImageElement(w, "img_song", screen->transform(), "song_baa_baa_black_sheep", {0, 150}, {180, 180});
    phone.txt_song = TextElement(w, "txt_song", screen->transform(), "", {0, -70}, {420, 130}, 46);
    phone.txt_song->GetComponent<Text>()->color = Color{1, 1, 1, 1};  // white on the pink body
    for (const phone::Song& song : phone::kSongs) phone.img_songs.push_back("song_" + std::string(song.sound));
    // A cross that closes the screen, unlike the room's back arrow beside the phone.
    BackKeyPresses(
        Pressable(w, "Btn_back", screen->transform(), "button_close", {0, -220}, {110, 110}, host, "Back_Phone"));
}

void BuildCallScreens(World& w, Transform* phoneBody, GameObject* host, Game_Manager& phone) {
    for (int i = 1; i <= phone::kKeyCount; ++i) phone.img_animal.push_back("caller_" + std::to_string(i));

    GameObject* call = ImageElement(w, "pn_call", phoneBody, "screen_call", {0, 0}, {440, 560});
    call->SetActive(false);
    phone.pn_call = call;
    phone.img_call = ImageElement(w, "img_call", call->transform(), "caller_1", {0, 80}, {200, 200});
    // The buttons stand either side of the screen's own handset picture, not over it.
    Pressable(w, "Btn_answer", call->transform(), "button_answer", {-135, -200}, {110, 110}, host, "Call_true");
    BackKeyPresses(
        Pressable(w, "Btn_back", call->transform(), "button_close", {135, -200}, {110, 110}, host, "Back_Phone"));

    GameObject* message = ImageElement(w, "pn_messenger", phoneBody, "screen_message", {0, 0}, {440, 560});
    message->SetActive(false);
    phone.pn_messenger = message;
    phone.img_messenger = ImageElement(w, "img_messenger", message->transform(), "caller_1", {0, 120}, {200, 200});
    phone.messenger = ImageElement(w, "messenger", message->transform(), "message_bubble", {0, -40}, {320, 120});
    phone.messenger->AddComponent<Animator>()->controller = BubbleController();
    Pressable(w, "Btn_open", message->transform(), "button_open_message", {-135, -200}, {110, 110}, host, "Messenger");
    BackKeyPresses(
        Pressable(w, "Btn_back", message->transform(), "button_close", {135, -200}, {110, 110}, host, "Back_Phone"));
}

void BuildRatePanel(World& w, Transform* panel, GameObject* host, Game_Manager& phone) {
    const RatePanelParts rate = RatePanel(w, "pannel_rate", panel, host);
    for (GameObject* star : rate.stars)
        ParentalGate::PutInFront(*ButtonOf(star->transform()->parent()->gameObject()), "rating");
    phone.pannel_rate = rate.panel;
    Ref<GameObject>* stars[] = {&phone.star1, &phone.star2, &phone.star3, &phone.star4, &phone.star5};
    for (std::size_t i = 0; i < rate.stars.size(); ++i) *stars[i] = rate.stars[i];
}

}  // namespace

GameObject* BuildPhone(World& w, Transform* parent, GameObject* host, Game_Manager& phone) {
    GameObject* panel = Panel(w, "babyphone", parent);
    GameObject* body = ImageElement(w, "phone_body", panel->transform(), "phone_body", {0, 0}, {480, 700});
    BuildKeypad(w, body->transform(), host, phone);
    BuildSongScreen(w, body->transform(), host, phone);
    BuildCallScreens(w, body->transform(), host, phone);
    // Made after the screens so that it draws over them, at the top of the phone's screen.
    phone.txt_time = TextElement(w, "txt_time", body->transform(), "", {0, 258}, {200, 32}, 24);

    GameObject* more = Element(w, "pn_moregame", panel->transform(), {420, 0}, {200, 400});
    more->SetActive(false);
    phone.pn_moregame = more;
    Pressable(w, "Btn_ads", more->transform(), "button_ad", {0, 0}, {130, 130}, host, "reward_fullads");

    BackKeyPresses(
        Pressable(w, "Btn_back", panel->transform(), "button_back", {-570, 300}, {100, 100}, host, "Scene_Menu"));
    BuildRatePanel(w, panel->transform(), host, phone);
    return panel;
}

}  // namespace kp::playroomscene
