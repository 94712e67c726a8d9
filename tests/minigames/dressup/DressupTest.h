// Fixture for the dress-up: recording services, a sound bank that counts button sounds, and a
// Princess_Controll over a small skeleton with every slot of the princess. Attachment names are
// "<slot>#<item>"; each category has four items, 0 to 2 free and 3 locked.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/storage/Prefs.h"
#include "minigames/dressup/Princess_Controll.h"
#include "minigames/dressup/Product_Dreshup.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

// A test stores any outfit it wants read, calls Build, then adds buttons with Item and runs a
// frame so they settle their badges. Shown, Outfit and Record then read the three results: the
// skeleton, the stored outfit text and the stored unlocks.
class DressupTest : public ShellServicesTest {
protected:
    static constexpr int kItems = 4;
    // With four items this is also the last valid index, so exactly one item per category is
    // locked.
    static constexpr int kFirstLocked = 3;

    DressupTest() {
        // One silent sample is enough, because the tests count play events and listen to nothing.
        clips.Add(AudioClip::FromSamples("305_ButtonSound", {0.f}, 1, 100));
        bank.AddGroup({.name = "305_ButtonSound", .clips = {"305_ButtonSound"}});
        bank.SetObserver([this](const SoundBank::Event& e) {
            if (e.op == SoundBank::Op::Play && e.group == "305_ButtonSound") ++buttonSounds;
        });
        // The bank is in place before the services are created, and the frame at the end lets them
        // start before a test uses them.
        AudioControl::SetBank(&bank);
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        services->AddComponent<AudioControl>();
        Frames(1);
    }
    ~DressupTest() override {
        // The world goes first, while the bank its components may still play through exists. The
        // global bank pointer is cleared next, before the member it points to is destroyed.
        world.reset();
        AudioControl::SetBank(nullptr);
    }

    static std::string Name(const std::string& slot, int item) { return slot + "#" + std::to_string(item); }

    // Builds the controller (its Awake reads what is stored); `without` is a slot left out of the skeleton.
    Princess_Controll& Build(const std::string& without = "") {
        // The scope holds Awake back until Build returns. The controller is added before its
        // display, tables, panels and unlocks are set, and Awake needs them to dress the princess.
        World::BuildScope scope(*world);
        data = std::make_shared<SkeletonData>("princess");
        data->AddBone("root");
        for (const Princess_Controll::SlotRow& row : Princess_Controll::OutfitRows())
            if (row.slot != without) data->AddSlot(row.slot, 0);
        GameObject* holder = world->CreateObject("Dreshup");
        auto* c = holder->AddComponent<Princess_Controll>();
        GameObject* princess = world->CreateObject("princess", holder->transform());
        auto* display = princess->AddComponent<SkeletonAnimation>();
        display->skeletonData = data;
        c->princess_ani = display;
        // The tables are filled for the left-out slot too, so the controller still asks for it and
        // the missing slot is noticed.
        for (const Princess_Controll::SlotRow& row : Princess_Controll::OutfitRows()) {
            std::vector<std::string>& table = c->*row.table;
            table.clear();
            for (int i = 0; i < kItems; ++i) table.push_back(Name(row.slot, i));
        }
        c->scene = world->CreateObject("scene", holder->transform());
        c->img_bottom = world->CreateObject("img_bottom", c->scene->transform());
        c->img_bottom->SetActive(false);
        int tab = 0;
        for (Ref<GameObject>* panel : Panels(*c)) {
            *panel = world->CreateObject("panel" + std::to_string(++tab), c->img_bottom->transform());
            (*panel)->SetActive(false);
        }
        c->pn_nointernet = world->CreateObject("pn_nointernet", c->scene->transform());
        c->pn_nointernet->SetActive(false);
        // Gives {true,true,true,false}, used for all eight categories.
        std::vector<bool> start(kItems, true);
        start[kFirstLocked] = false;
        c->list_princess = {start, start, start, start, start, start, start, start};
        return *c;
    }
    // The order is that of the outfit fields, so tab number n belongs to entry n - 1.
    static std::vector<Ref<GameObject>*> Panels(Princess_Controll& c) {
        return {&c.img_da, &c.img_mu, &c.img_tui, &c.img_gangtay, &c.img_toc, &c.img_vay, &c.img_vong, &c.img_giay};
    }

    // An item button with its lock badge, shown from the start like the scene's.
    Product_Dreshup& Item(Product_Dreshup::Type_Product type, int i) {
        // A scope of its own lets the type, index and badge be set before the component wakes.
        World::BuildScope scope(*world);
        GameObject* button = world->CreateObject("item" + std::to_string(items++));
        auto* item = button->AddComponent<Product_Dreshup>();
        item->My_Product = type;
        item->i = i;
        item->Buy_obj = world->CreateObject("Buy_obj", button->transform());
        return *item;
    }

    // What the skeleton's slot shows; "(none)" for a slot it lacks.
    std::string Shown(const std::string& slot) const {
        // The display shares this skeleton data, so a change made by the controller shows here
        // without a frame.
        const SlotData* s = data->FindSlot(slot);
        return s ? s->attachmentName : "(none)";
    }
    std::string Outfit() const { return Prefs::GetString("Key_StylePrincess"); }
    std::string Record() const { return Prefs::GetString("data_princess"); }

    // The bank is built from the mixer and the clips, so it is declared after them and destroyed
    // before them.
    Mixer mixer;
    ClipLibrary clips;
    SoundBank bank{mixer, clips};
    int buttonSounds = 0;
    // Numbers the buttons made so far, to give each object its own name.
    int items = 0;
    SkeletonDataPtr data;
};

}  // namespace kp::test
