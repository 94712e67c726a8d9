// playroom: the baby phone: nine keys that play digits, notes or animal voices, a call or a
// message every fifteenth press, a song button, the clock, and the Play room's root object.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;

class Game_Manager : public Behaviour {
    KP_CLASS(Game_Manager)
public:
    // The live controller, set when created.
    static RunStatic<Ref<Game_Manager>> Instance;

    // A new event starts once "time_call" passes this.
    static constexpr int kPressesPerEvent = 15;

    Ref<GameObject> gameplay;         // root object of the whole Play room
    Ref<GameObject> txt_time;         // the clock (a text)
    Ref<GameObject> img_numbersceen;  // the screen picture; carries Img_Number
    Ref<GameObject> pn_phone;
    Ref<GameObject> pn_music;
    Ref<GameObject> pn_call;
    Ref<GameObject> pn_messenger;
    Ref<GameObject> pn_moregame;
    Ref<GameObject> txt_song;                                     // a text
    Ref<GameObject> img_song;                                     // an image
    std::vector<std::string> img_songs;                           // song pictures, index = song number - 1
    Ref<GameObject> img_left, img_center, img_right;              // images of the mode selector
    std::vector<std::string> btn_sp;                              // mode icons: 0 digits, 1 notes, 2 animals
    std::vector<Ref<GameObject>> text_btn, animal_btn, note_btn;  // key faces per key
    std::vector<Ref<GameObject>> btn_number;                      // the nine keys
    Ref<GameObject> img_call;                                     // an image
    Ref<GameObject> img_messenger;                                // an image
    Ref<GameObject> messenger;            // the message bubble, with the states "Messenger" and "MessengerOff"
    std::vector<std::string> img_animal;  // caller pictures, index = caller number - 1
    int count_animal = 0;
    Ref<GameObject> pannel_rate;
    Ref<GameObject> star1, star2, star3, star4, star5;

    void Btn_Number(int id);
    void phone_number();
    void Call_Music();
    void Call_true();
    void Messenger();
    void Back_Phone();
    void reward_fullads();
    void click_1star();
    void click_2start();
    void click_3start();
    void click_4star();
    void click_5star();
    void Load_data();
    void Load_time();
    void time_callmessenger();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowMode();
    void ShowStars(int count);
    void PlayCallerVoice();
    const std::string* SpriteAt(const std::vector<std::string>& sprites, int index, const char* what) const;
};

}  // namespace kp
