// Fixture for the stable's behaviours: recording services, the ad service, a sound bank that
// records what plays, and a small stable: the hub with its views, the unicorn's three
// skeletons with four wing objects, the feeding head and a wardrobe of five panels of six items.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"
#include "unicorn/GameMenu_control.h"
#include "unicorn/Product_manager.h"
#include "unicorn/Product_use.h"
#include "unicorn/Shop_control.h"
#include "unicorn/Unicorn_fashion.h"
#include "unicorn/Unicorn_head.h"

namespace kp::test {

// The constructor sets up sound and services once per test, while the stable appears only when a
// test calls Start. A test may call Start again after destroying the "Gameplay" object; the raw
// pointers below then refer to the newest stable.
class StableTest : public ShellServicesTest {
protected:
    // Each name serves as both clip and group in the bank, and the tests look for these same names
    // in `played` and `stopped`.
    static constexpr const char* kSounds[] = {"305_ButtonSound", "287_Music", "313_AmbientSound",
                                              "310_BiteSound",   "289_Bell",  "301_EyeDropSound"};

    StableTest() : bank(mixer, clips) {
        Audio::SetMixer(&mixer);
        for (const char* name : kSounds) {
            clips.Add(AudioClip::FromSamples(name, std::vector<float>(100, 0.1f), 1, 1000));
            bank.AddGroup({.name = name, .clips = {name}});
        }
        // Keeps the group names of plays and stops in the order they happen; other operations are
        // ignored.
        bank.SetObserver([this](const SoundBank::Event& e) {
            if (e.op == SoundBank::Op::Play) played.push_back(e.group);
            if (e.op == SoundBank::Op::Stop) stopped.push_back(e.group);
        });
        // The bank is set before the AudioControl component is created below.
        AudioControl::SetBank(&bank);
        // The services live outside the "Gameplay" object, so they survive when a test destroys
        // one stable and builds another.
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        services->AddComponent<AudioControl>();
        ads.SetRewardedAvailable(false);
    }
    ~StableTest() override {
        // The world goes first, while the mixer and bank its components may use still exist. Left
        // to the base class, it would outlive them, since this class's members are destroyed
        // before the base's. The global pointers are cleared next because they point at those
        // members.
        world.reset();
        AudioControl::SetBank(nullptr);
        Audio::SetMixer(nullptr);
    }

    // Makes new data on every call. Skin changes are written into the shared data, so reusing it
    // would carry one stable's look into the next.
    static SkeletonDataPtr Skeleton(const char* name, std::vector<const char*> slots) {
        auto d = std::make_shared<SkeletonData>(name);
        const int root = d->AddBone("root");
        for (const char* s : slots) d->AddSlot(s, root);
        d->AddAnimation("idle", 1.f).Key(root, {0}).Key(root, {1.f, 0, 0.1f});
        d->AddAnimation("Eat", 0.5f).Key(root, {0}).Key(root, {0.5f, 0, 0.2f});
        return d;
    }
    // The number at the end equals the index, so a wrong pick shows in the name: a style field of
    // 2 draws "horn2".
    static std::vector<std::string> Names(const char* prefix) {
        std::vector<std::string> out;
        for (int k = 0; k < 6; ++k) out.push_back(prefix + std::to_string(k));
        return out;
    }
    static SkeletonAnimation* Ske(World& w, const std::string& name, Transform* parent, SkeletonDataPtr data) {
        GameObject* g = w.CreateObject(name, parent);
        auto* s = g->AddComponent<SkeletonAnimation>();
        s->skeletonData = std::move(data);
        s->startingAnimation = "idle";
        return s;
    }

    // The whole small stable; the wardrobe view starts hidden, as the stable view shows.
    void Build() {
        // Components are added before their fields are filled, and the hub refers to objects made
        // further down, so the whole build stays inside one scope.
        World::BuildScope scope(*world);
        GameObject* holder = world->CreateObject("Gameplay");
        root = world->CreateObject("scene", holder->transform());
        auto child = [&](const char* name, Transform* parent = nullptr) {
            return world->CreateObject(name, parent ? parent : root->transform());
        };
        // The hub is on the holder, not on root, so it stays active and can bring the scene back
        // after hiding it.
        hub = holder->AddComponent<GameMenu_control>();
        hub->scene = root;
        hub->Sound_on = "sound_on";
        hub->Sound_off = "sound_off";
        hub->Sound = child("Sound");
        hub->Sound->AddComponent<Image>();
        // These views share one name and are told apart by their hub field alone. The unicorn, its
        // head and the shop are made separately because they carry components.
        for (Ref<GameObject>* view : {&hub->Menu_obj, &hub->Bg_menu, &hub->Popup_game, &hub->Bg_eat, &hub->Eat_Obj,
                                      &hub->Make_Nail, &hub->Make_NailUI, &hub->BG_Nail, &hub->pn_nointernet})
            *view = child("view");
        GameObject* unicorn = child("Unicorn");
        hub->Unicorn = unicorn;
        look = unicorn->AddComponent<Unicorn_fashion>();
        look->Horns = Names("horn");
        look->Hairs = Names("hair");
        look->Heads = Names("piece");
        look->Nails = Names("hoof");
        look->Tails = Names("tail");
        // The look puts the horn on h1, the hoof on n1 to n4 and the tail on d1; hair and head
        // piece go to t1 and b1 of the second skeleton.
        look->Ske_anim =
            Ske(*world, "body", unicorn->transform(), Skeleton("body", {"h1", "n1", "n2", "n3", "n4", "d1"}));
        look->Ske_anim_Head = Ske(*world, "head", unicorn->transform(), Skeleton("head", {"t1", "b1"}));
        for (int k = 0; k < 4; ++k) look->Wing_anim.push_back(child("wing", unicorn->transform()));
        // The skeletal wings hang under the first wing object, so styles 1 and 2 both show as
        // "1000" and differ only in what slot w1 holds.
        look->ske_anim_wing = Ske(*world, "wing_ske", look->Wing_anim[0]->transform(), Skeleton("wing", {"w1"}));

        GameObject* big = child("Unicorn_head");
        hub->Unicorn_head = big;
        head = big->AddComponent<Unicorn_head>();
        head->Horns = Names("bhorn");
        head->Hairs = Names("bhair");
        head->Heads = Names("bpiece");
        head->Heads_2 = Names("bpiece2_");
        head->Ske_anim = Ske(*world, "big", big->transform(), Skeleton("big", {"s 2", "t 1", "b1 1", "b 1 2"}));

        GameObject* shopView = child("Shop_obj");
        hub->Shop_obj = shopView;
        shopView->AddComponent<Product_manager>();
        shop = shopView->AddComponent<Shop_control>();
        shop->Products = child("Products", shopView->transform());
        // Items 1 to 3 of each category start unlocked and 4 to 6 locked. A test that needs
        // another pattern stores it in "data_unicorn" before Start.
        for (std::vector<bool>* list :
             {&shop->list_unicorn.list_horn, &shop->list_unicorn.list_head, &shop->list_unicorn.list_nail,
              &shop->list_unicorn.list_tail, &shop->list_unicorn.list_wing})
            *list = {true, true, true, false, false, false};
        // The panel number is cast straight to the product type, so the order here must follow
        // that enum; the tests use row 0 for horns and row 4 for wings.
        for (int c = 0; c < 5; ++c) {
            GameObject* panel = child("panel", shopView->transform());
            shop->List_Product.push_back(panel);
            for (int n = 1; n <= 6; ++n) {
                GameObject* button = child("item", panel->transform());
                auto* item = button->AddComponent<Product_use>();
                // Item numbers start at 1 but the array and the style fields at 0: items[0][2] is
                // item 3 and saves horn 2.
                item->i = n;
                item->My_Product = static_cast<Product_use::Type_Product>(c);
                item->Buy_obj = child("lock", button->transform());
                item->Logo = child("logo", button->transform());
                items[c][n - 1] = item;
            }
            panel->SetActive(false);
        }
        // What stays visible is Menu_obj, Bg_menu and Unicorn, the main view that the hub tests
        // expect right after Start.
        for (auto* hidden :
             {hub->Unicorn_head.get(), hub->Bg_eat.get(), hub->Eat_Obj.get(), hub->Make_Nail.get(),
              hub->Make_NailUI.get(), hub->BG_Nail.get(), hub->Popup_game.get(), hub->pn_nointernet.get(), shopView})
            hidden->SetActive(false);
    }
    // Starts the run's first frame: the look draws itself before it.
    void Start() {
        Build();
        Frames(1);
    }

    // A missing slot gives "<no slot>", so it can't pass for a slot that exists but holds nothing,
    // which gives an empty string.
    std::string Attachment(SkeletonAnimation* s, const std::string& slot) {
        const Slot* found = s->FindSlot(slot);
        return found ? found->attachmentName : "<no slot>";
    }
    // Which wing objects show, as "0100".
    std::string Wings() {
        std::string out;
        for (const Ref<GameObject>& w : look->Wing_anim) out += w->activeSelf() ? '1' : '0';
        return out;
    }
    std::string Style() { return Prefs::GetString("Key_StyleUnicorn"); }
    // Counts exact names since the list was last cleared; nothing here clears it between cases, so
    // tests do that themselves.
    int Count(const std::string& sound) const {
        int n = 0;
        for (const std::string& s : played) n += s == sound;
        return n;
    }

    // The bank is constructed from the mixer and the clips, so both must be declared before it.
    Mixer mixer;
    ClipLibrary clips;
    SoundBank bank;
    std::vector<std::string> played, stopped;
    // Filled by Build and not owned; after the stable is destroyed they dangle until the next
    // Build.
    GameObject* root = nullptr;
    GameMenu_control* hub = nullptr;
    Unicorn_fashion* look = nullptr;
    Unicorn_head* head = nullptr;
    Shop_control* shop = nullptr;
    Product_use* items[5][6] = {};
};

}  // namespace kp::test
