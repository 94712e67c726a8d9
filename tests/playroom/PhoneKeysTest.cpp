/*
 * Presses the toy phone's keys and answers its calls, and checks which sound group and which
 * screen state each one asks for. The fixture fills a sound bank and an animator controller from
 * the phone's own key table, so the names in the tests must agree with that table. Two observers
 * record the requests: `played` for groups and `states` for animator states. The bank and the
 * animator observer are registered globally and are withdrawn in the destructor, before the
 * members they use are destroyed.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "playroom/Game_Manager.h"
#include "playroom/Img_Number.h"
#include "playroom/PhoneTables.h"
#include "shell/AudioControl.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

// A phone whose key sounds reach a sound bank and whose screen picture has a state machine; the
// test hears the groups played and sees the states asked for.
class PhoneKeysTest : public PlayroomTest {
protected:
    PhoneKeysTest() {
        // Makes a one-second clip (22050 samples at 22050 a second) and a group of the same name
        // holding that clip alone, so the group name heard is the sound name in the table.
        auto groupOf = [&](std::string_view name) {
            const std::string n(name);
            clips.Add(AudioClip::FromSamples(n, std::vector<float>(22050, 0.1f), 1, 22050));
            bank.AddGroup({n, {n}});
        };
        for (const phone::KeyRow& row : phone::kKeys)
            for (std::string_view n : {row.digit, row.noteSound, row.animal}) groupOf(n);
        bank.SetObserver([this](const SoundBank::Event& e) {
            if (e.op == SoundBank::Op::Play) played.push_back(e.group);
        });
        AudioControl::SetBank(&bank);
        Animator::SetObserver([this](const AnimatorEvent& e) {
            if (e.op == "play") states.push_back(e.name);
        });
        world->CreateObject("audio")->AddComponent<AudioControl>();

        World::BuildScope scope(*world);
        GameObject* root = world->CreateObject("GPlay");
        phone = root->AddComponent<Game_Manager>();
        GameObject* screen = world->CreateObject("img_numbersceen", root->transform());
        auto controller = std::make_shared<AnimatorController>("screen");
        // The states take noteState where the sounds above take noteSound: key 4 plays "music4"
        // but shows "note4".
        for (const phone::KeyRow& row : phone::kKeys)
            for (std::string_view n : {row.digit, row.noteState, row.animal})
                controller->AddState(std::string(n), 0.5f);
        screen->AddComponent<Animator>()->controller = controller;
        screen->AddComponent<Img_Number>();
        // The screen starts hidden, so finding it active after a key press shows that the key
        // opened it.
        screen->SetActive(false);
        phone->img_numbersceen = screen;
    }
    ~PhoneKeysTest() override {
        Animator::SetObserver(nullptr);
        AudioControl::SetBank(nullptr);
    }

    Mixer mixer;
    ClipLibrary clips;
    // Built from the mixer and the clips, so it must stay declared after both.
    SoundBank bank{mixer, clips};
    Game_Manager* phone = nullptr;
    std::vector<std::string> played, states;
};

TEST_F(PhoneKeysTest, EachModePlaysItsColumnAndAnyOtherModePlaysTheAnimals) {
    struct Case {
        int mode, key;
        const char* sound;
        const char* state;
    };
    // Modes 1, 2 and 3 pick digits, notes and animals. 0, -1 and 42 are no mode and fall back to
    // the animals, so key 6 in mode 42 gives "ga".
    const Case cases[] = {
        {1, 1, "1", "1"},          {1, 9, "9", "9"},      {2, 4, "music4", "note4"},
        {2, 7, "music7", "note7"}, {3, 5, "ech", "ech"},  {3, 8, "soc", "soc"},
        {0, 2, "cho", "cho"},      {-1, 9, "vit", "vit"}, {42, 6, "ga", "ga"},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("phone", c.mode);
        // Stored again for each case, so that all keys are pressed from the same stored state.
        Prefs::SetInt("time_call", 1);
        played.clear();
        states.clear();
        phone->Btn_Number(c.key);
        EXPECT_EQ(played, std::vector<std::string>{c.sound}) << "mode " << c.mode << " key " << c.key;
        // Stops here when no state was asked for, since back() on an empty list is undefined. Only
        // the last state is compared, as that is the one left showing.
        ASSERT_FALSE(states.empty()) << "mode " << c.mode << " key " << c.key;
        EXPECT_EQ(states.back(), c.state) << "mode " << c.mode << " key " << c.key;
        EXPECT_TRUE(phone->img_numbersceen->activeSelf());
    }
}

TEST_F(PhoneKeysTest, AnsweringPlaysTheCallersVoiceAndNothingForAnUnknownCaller) {
    struct Case {
        int caller;
        std::vector<std::string> voice;
    };
    // Callers run from 1 to 9 and share the animal sounds of the keys: caller 9 is "vit", like key
    // 9. 0 and 10 lie just outside and must stay silent.
    for (const Case& c : {Case{1, {"bo"}}, Case{7, {"meo"}}, Case{9, {"vit"}}, Case{0, {}}, Case{10, {}}}) {
        phone->count_animal = c.caller;
        played.clear();
        phone->Call_true();
        EXPECT_EQ(played, c.voice) << "caller " << c.caller;
    }
}

}  // namespace
}  // namespace kp::test
