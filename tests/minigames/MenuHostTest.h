// Fixture for a minigame's behaviours: a fresh run with recording services, the ad service and
// remote settings, a live menu hub to go back to, and a sound bank whose plays are recorded.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

class MenuHostTest : public ShellServicesTest {
protected:
    explicit MenuHostTest(std::vector<std::string> soundGroups = {}) {
        world->Get<InputModule>();
        world->Get<EventSystem>();
        world->Get<PhysicsModule>();
        Audio::SetMixer(&mixer);
        for (const std::string& group : soundGroups) {
            clips.Add(AudioClip::FromSamples(group, std::vector<float>(100, 0.1f), 1, 1000));
            bank.AddGroup({.name = group, .clips = {group}});
        }
        bank.SetObserver([this](const SoundBank::Event& e) {
            if (e.op == SoundBank::Op::Play) played.push_back(e.group);
        });
        AudioControl::SetBank(&bank);
        Prefs::SetInt("Tutorial", 1);  // a later run: the menu opens nothing by itself
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        services->AddComponent<AudioControl>();
        GameObject* hub = world->CreateObject("MenuDemoControl");
        menuHub = hub->AddComponent<MenuDemoControl>();
        menuHub->menu = world->CreateObject("menu", hub->transform());
        menuHub->menu->SetActive(false);
    }
    ~MenuHostTest() override {
        world.reset();
        AudioControl::SetBank(nullptr);
        Audio::SetMixer(nullptr);
    }
    void SetAdsMiniGame(int value) { RemoteConfigController::instance.get()->ads_mini_game = value; }
    // The "ads_impress" events' positions, in order.
    std::vector<std::string> AdPositions() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics.Events())
            if (e.name == "ads_impress") out.push_back(e.params.at(1).second);
        return out;
    }
    InputModule& input() { return world->Get<InputModule>(); }

    Mixer mixer;
    ClipLibrary clips;
    SoundBank bank{mixer, clips};
    std::vector<std::string> played;  // sound groups, in order
    MenuDemoControl* menuHub = nullptr;
};

}  // namespace kp::test
