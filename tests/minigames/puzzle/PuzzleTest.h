// Fixture for the picture puzzle: recording services, a camera canvas, the puzzle's sound
// player, and a picture menu of `pictures` pictures whose puzzles each have two pieces
// ("pN_a" and "pN_b") below their slots.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "minigames/puzzle/JointImgDragHandler.h"
#include "minigames/puzzle/JointImgGL.h"
#include "minigames/puzzle/JointImgSlot.h"
#include "shell/AdManager.h"
#include "shell/Audio_Controller.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

// The constructor prepares services and observers but no puzzle. A test calls Build, or builds a
// scene and sets `game` itself, before using the helpers that read it. Touch helpers then drive
// the game, and `heard` collects the results in order.
class PuzzleTest : public ShellServicesTest {
protected:
    // Side of each piece and slot, so a point up to 60 pixels from the centre on both axes lies
    // inside.
    static constexpr float kPiece = 120.f;
    // Centre offsets on the 1280x720 screen: slots above, pieces below, `a` left, `b` right.
    static constexpr Vector2 kSlotA{-200, 150}, kSlotB{200, 150}, kPieceA{-200, -200}, kPieceB{200, -200};

    PuzzleTest() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        input = &world->Get<InputModule>();
        world->Get<EventSystem>();
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        world->DontDestroyOnLoad(services);
        // Rewarded ads start out unavailable, and this is set before the frame that starts the
        // network.
        ads.SetRewardedAvailable(false);
        Frames(1);  // the ad service starts its network
        // Stops are left out, so the list holds only what began to sound.
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            if (e.action != AudioSource::Action::Stop) heard.push_back(e.clip);
        });
        Animator::SetObserver([this](const AnimatorEvent& e) {
            // The prefix keeps an animation state apart from a clip: star_win is listed as "anim
            // star_win", and the clip "win" as plain "win".
            if (e.op == "play") heard.push_back("anim " + e.name);
        });
    }
    ~PuzzleTest() override {
        // The world goes first, while `heard` still exists for events raised during teardown. The
        // observers are static and capture this fixture, so they have to be cleared before it is
        // gone.
        world.reset();
        AudioSource::SetObserver({});
        Animator::SetObserver({});
    }

    // Half of 1280x720 is added to the offset: {-200, 150} becomes (440, 510).
    static Vector2 FromCentre(Vector2 offset) { return {640 + offset.x, 360 + offset.y}; }

    // The scene: `start` is the record the scene supplies (is_unlock, is_color).
    void Build(Picture_data start, int pictures = 2) {
        // The scope lasts to the end of the method, so the fields below are all filled in before
        // it closes.
        World::BuildScope scope(*world);
        GameObject* eye = world->CreateObject("Camera");
        eye->tag = Camera::kMainCameraTag;
        // With the canvas plane 10 units in front of the camera, the canvas lies at z 0.
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>();

        GameObject* root = world->CreateObject("Scene_graftpicture");
        root->AddComponent<RectTransform>();
        auto* canvas = root->AddComponent<Canvas>();
        canvas->planeDistance = 10;
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        game = root->AddComponent<JointImgGL>();
        game->canvas = canvas;
        game->Scene_graftpicture = root;
        game->list_data = std::move(start);
        game->star = world->CreateObject("star", root->transform())->AddComponent<Animator>();
        game->audio = Source(world->CreateObject("audio", root->transform()));
        game->sound = Clip("win");

        GameObject* sounds = world->CreateObject("Audio_Controller", root->transform());
        auto* player = sounds->AddComponent<Audio_Controller>();
        player->soundSource = Source(sounds);
        for (const char* key : {"fail", "success", "good"}) player->clipsData.push_back({key, Clip(key)});

        game->menu = Element("menu", root, {0, 0}, {1280, 720});
        for (int i = 0; i < pictures; ++i) {
            const std::string n = std::to_string(i);
            // Buttons are 150 wide and 200 apart, at x -500, -300 and so on, which leaves gaps of
            // 50. Six fit on the screen; a seventh would be centred at 700, past the right edge at
            // 640.
            GameObject* button = Element("Img_btn" + n, game->menu, {-500.f + 200.f * i, 250}, {150, 150});
            // The lists filled in this loop run in parallel: one index means the same picture in
            // each of them.
            game->Img_btn.emplace_back(button->AddComponent<Image>());
            game->img_lock.emplace_back(Element("img_lock" + n, button, {50, 50}, {50, 50}));
            game->Black_sp.push_back("black" + n);
            game->Color_sp.push_back("color" + n);
            game->optionPuzzles.push_back(Puzzle("p" + n));
        }
        game->gameplay = Element("gameplay", root, {0, 0}, {1280, 720});
        game->gameplay->SetActive(false);
        // The three panels share the name "panel", so tests reach them through the game's fields
        // and not by name.
        for (Ref<GameObject>* panel : {&game->pn_win, &game->pn_noInternet, &game->pn_Unlock}) {
            *panel = Element("panel", root, {0, 0}, {400, 300});
            (*panel)->SetActive(false);
        }
    }

    // The open copy's objects by name.
    GameObject* InCopy(const std::string& path) const {
        // The path starts at the open copy. With no copy open, or nothing at that path, the result
        // is null.
        Transform* t = game->img ? game->img->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    GameObject* Piece(const std::string& name) const {
        if (!game->img) return nullptr;
        // Searching by component finds a piece whether it still lies among the options or already
        // sits in a slot, and even while it is inactive.
        for (JointImgDragHandler* h : game->img->GetComponentsInChildren<JointImgDragHandler>(true))
            if (h->gameObject()->name == name) return h->gameObject();
        return nullptr;
    }
    Vector2 CentreOf(GameObject* g) const {
        const std::optional<Rect> r = ScreenRectOf(*g);
        // Without a screen rectangle the answer is (-1, -1), a point off the screen that matches
        // no expected position.
        return r ? Vector2{r->x + r->width / 2, r->y + r->height / 2} : Vector2{-1, -1};
    }

    void Down(int finger, Vector2 at) {
        // Each touch step runs one frame, so the game handles it before the next step arrives.
        input->TouchBegan(finger, at);
        Frames(1);
    }
    void Move(int finger, Vector2 at) {
        input->TouchMoved(finger, at);
        Frames(1);
    }
    void Up(int finger, Vector2 at) {
        input->TouchEnded(finger, at);
        Frames(1);
    }
    // Presses at `from`, moves past the drag threshold and on to `to`, and lets go there.
    void Drag(Vector2 from, Vector2 to, int finger = 1) {
        Down(finger, from);
        // This short first move starts the drag, so the move to the target arrives while the piece
        // is already held.
        Move(finger, {from.x + 30, from.y + 30});
        Move(finger, to);
        Up(finger, to);
    }
    void EarnReward() {
        // The listener must already be there, so the ad network has to be running. The half second
        // after it leaves time for the reward to be handled.
        ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
        Seconds(0.5);
    }
    int Impressions(const std::string& position) const {
        int n = 0;
        for (const AnalyticsEvent& e : analytics.Events())
            if (e.name == "ads_impress" && e.params.size() > 1 && e.params[1].second == position) ++n;
        return n;
    }

    InputModule* input = nullptr;
    // Null until Build runs or a derived fixture sets it.
    JointImgGL* game = nullptr;
    std::vector<std::string> heard;  // clips played and animation states started, in order

private:
    static ClipPtr Clip(const std::string& name) {
        // 64 silent samples at 22050 a second last about 3 milliseconds. Tests care only about the
        // name, which the observer reports.
        return AudioClip::FromSamples(name, std::vector<float>(64, 0.f), 1, 22050);
    }
    static AudioSource* Source(GameObject* g) {
        auto* s = g->AddComponent<AudioSource>();
        // A source that played on waking would add entries to `heard` that the game never asked
        // for.
        s->playOnAwake = false;
        return s;
    }
    static GameObject* Element(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
        g->AddComponent<RectTransform>()->SetCentred(at, size);
        return g;
    }
    static TemplateRef Puzzle(const std::string& id) {
        // The builder runs for each copy, after Puzzle has returned, so it captures `id` by value;
        // a reference could outlive the string.
        return MakeTemplate(id, [id](GameObject& copy) {
            copy.AddComponent<RectTransform>()->SetCentred({0, 0}, {1280, 720});
            GameObject* pieces = Element("OptionPieces", &copy, {0, 0}, {1280, 720});
            const struct {
                const char* name;
                Vector2 slot, piece;
            } parts[] = {{"a", kSlotA, kPieceA}, {"b", kSlotB, kPieceB}};
            for (const auto& part : parts) {
                const std::string name = id + "_" + part.name;
                GameObject* slot = Element(name + "_slot", &copy, part.slot, {kPiece, kPiece});
                slot->AddComponent<Image>();
                auto* s = slot->AddComponent<JointImgSlot>();
                // The slot's strID equals the object name of its own piece, such as p0_a, while
                // the slot object is called p0_a_slot.
                s->strID = name;
                s->OptionPieces = pieces;
                GameObject* piece = Element(name, pieces, part.piece, {kPiece, kPiece});
                piece->AddComponent<Image>();
                piece->AddComponent<CanvasGroup>();
                piece->AddComponent<JointImgDragHandler>();
            }
        });
    }
};

}  // namespace kp::test
