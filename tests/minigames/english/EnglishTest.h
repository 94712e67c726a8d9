// Fixture for the English words: recording services, the ad service, and the smallest
// "LearnEnglish" tree the two controllers need (topic menu with locks, word screen with eight
// letter buttons, the panels), with a few short words per topic.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/english/GamePlay_English.h"
#include "minigames/english/Lean_English.h"
#include "shell/AdManager.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

// A test first stores what the start should find, then calls Build, then drives english and game.
// Values written to Prefs after Build take effect at a later load, such as reopening the scene.
class EnglishTest : public ShellServicesTest {
protected:
    static constexpr int kButtons = 8;

    EnglishTest() {
        // The services sit on their own object, outside the LearnEnglish tree, so a test can
        // destroy that tree and build another while they stay.
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        world->DontDestroyOnLoad(services);
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            if (e.action == AudioSource::Action::OneShot) played.push_back(e.clip);
        });
    }
    // The observer captures this fixture and writes to played, so it is cleared before anything is
    // torn down.
    ~EnglishTest() override {
        AudioSource::SetObserver(nullptr);
        world.reset();  // before the recording services go
    }

    // The prefixes let a test tell a word's clip from its picture: BED gives say_BED and
    // picture_BED. The clip is one silent sample, enough to be recorded when it plays.
    static Data_LearnEnglish Word(const std::string& name) {
        return {name, AudioClip::FromSamples("say_" + name, {0.f}, 1, 100), "picture_" + name};
    }

    // Builds the tree and lets it settle a frame; the record starts with topics 0 and 1 unlocked.
    void Build() {
        BuildTree();
        Frames(1);
    }
    void BuildTree() {
        World::BuildScope scope(*world);
        GameObject* holder = world->CreateObject("LearnEnglish");
        GameObject* root = world->CreateObject("scene", holder->transform());
        english = root->AddComponent<Lean_English>();
        english->scene = root;
        // Three words make 0 to 2 the valid stored indexes of topic 0, and APPLE brings a repeated
        // letter.
        english->list_fruit = {Word("APPLE"), Word("KIWI"), Word("PEAR")};
        english->list_fitment = {Word("BED")};
        english->list_animal = {Word("CAT"), Word("DOG")};
        english->list_personalbelongings = {Word("CUP")};  // list_food (topic 3) stays empty
        // A lock is shown where the flag is false, so this start shows locks 2, 3 and 4.
        english->list_data.is_unlock = {true, true, false, false, false};
        english->list_data.is_fruitdone = {false, false, false};
        english->menu = world->CreateObject("menu", root->transform());
        for (int i = 0; i < Lean_English::kTopicCount; ++i)
            english->btn_lock.emplace_back(world->CreateObject("lock" + std::to_string(i), english->menu->transform()));
        english->pn_unlock = world->CreateObject("pn_unlock", root->transform());
        english->pn_unlock->SetActive(false);
        english->pn_nointernet = world->CreateObject("pn_nointernet", root->transform());
        english->pn_nointernet->SetActive(false);

        GameObject* screen = world->CreateObject("gplay", root->transform());
        english->gplay = screen;
        auto* source = screen->AddComponent<AudioSource>();
        source->playOnAwake = false;
        game = screen->AddComponent<GamePlay_English>();
        game->img = world->CreateObject("img", screen->transform())->AddComponent<Image>();
        // Place, button and button letter share the index i, which is also the id that
        // Click_btntext takes.
        for (int i = 0; i < kButtons; ++i) {
            game->txt_img.emplace_back(
                world->CreateObject("txt_img" + std::to_string(i), screen->transform())->AddComponent<Text>());
            GameObject* button = world->CreateObject("btn" + std::to_string(i), screen->transform());
            game->btn.emplace_back(button);
            game->txt_btn.emplace_back(world->CreateObject("letter", button->transform())->AddComponent<Text>());
        }
        game->click_true = AudioClip::FromSamples("right", {0.f}, 1, 100);
        game->click_false = AudioClip::FromSamples("wrong", {0.f}, 1, 100);
        game->pn_win = world->CreateObject("pn_win", screen->transform());
        game->pn_win->SetActive(false);
        screen->SetActive(false);
    }

    void SetAdsMiniGame(int value) { RemoteConfigController::instance.get()->ads_mini_game = value; }
    // The ad network reports the reward; the ad service's action and the unlock's own delay follow.
    void EarnReward() {
        ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
        // The ad service waits 0.3 s and the unlock another 0.3 s, so 0.7 s covers both.
        Seconds(0.7);
    }
    std::vector<std::string> AdPositions() const {
        // The position is the second parameter of the event; at() throws if an event has fewer.
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics.Events())
            if (e.name == "ads_impress") out.push_back(e.params.at(1).second);
        return out;
    }
    std::vector<bool> Locks() const {
        // True means that the lock is shown and the topic closed, the inverse of is_unlock.
        std::vector<bool> out;
        for (const auto& lock : english->btn_lock) out.push_back(lock->activeSelf());
        return out;
    }
    // The button carrying `letter` that is still shown, or -1.
    int ButtonOf(const std::string& letter) const {
        // For a repeated letter the lowest shown button is returned. The -1 for a letter with none
        // left is an id that Click_btntext ignores.
        for (int i = 0; i < kButtons; ++i)
            if (game->btn[i]->activeSelf() && game->txt_btn[i]->text == letter) return i;
        return -1;
    }
    int WrongButton(const std::string& letter) const {
        for (int i = 0; i < kButtons; ++i)
            if (game->btn[i]->activeSelf() && game->txt_btn[i]->text != letter) return i;
        return -1;
    }
    // Taps the letters of the word on screen in order.
    void Spell() {
        // The loop runs over a copy, so it does not depend on list_txt staying unchanged during
        // the taps. Letters already found do no harm: after a tap on the A of APPLE, Spell passes
        // -1 for A and then takes P, P, L and E.
        for (const std::string& letter : std::vector<std::string>(game->list_txt))
            game->Click_btntext(ButtonOf(letter));
    }
    bool Shown(const Ref<GameObject>& g) const { return g && g->activeSelf(); }
    static void AllUnlocked() {
        // Only is_unlock is given; the other arrays take the scene's values on reading.
        Prefs::SetString(Lean_English::kStoreKey, R"({"is_unlock":[true,true,true,true,true]})");
    }

    Lean_English* english = nullptr;
    GamePlay_English* game = nullptr;
    std::vector<std::string> played;
};

}  // namespace kp::test
