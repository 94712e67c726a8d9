// A world with input and the event system, a 1280x720 screen and helpers that build canvases
// and elements and feed fingers.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace kp::test {

// Helpers are public so that tables of cases can build through them.
class UiTest : public WorldTest {
public:
    UiTest() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Attach();
    }
    // The screen size is process-wide.
    ~UiTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // A new run for the next case of a table (the old world goes before the new one is current).
    void FreshWorld() {
        world.reset();
        world = std::make_unique<World>(1);
        Attach();
    }
    void Attach() {
        input = &world->Get<InputModule>();
        events = &world->Get<EventSystem>();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        Canvas* c = g->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    Camera* MakeCamera() {
        GameObject* g = GameObject::Create("Main Camera");
        g->tag = Camera::kMainCameraTag;
        g->transform()->SetPosition({0, 0, -10});
        return g->AddComponent<Camera>();
    }
    // An element of `size` whose centre sits `offset` from the centre of its parent.
    GameObject* MakeElement(const std::string& name, Component* parent, Vector2 offset, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent->transform());
        g->AddComponent<RectTransform>()->SetCentred(offset, size);
        return g;
    }
    template <class G = Image>
    G* MakeGraphic(const std::string& name, Component* parent, Vector2 offset, Vector2 size) {
        return MakeElement(name, parent, offset, size)->AddComponent<G>();
    }
    // Screen point of an offset from the centre of a 1280x720 screen.
    static Vector2 FromCentre(Vector2 offset) { return {640 + offset.x, 360 + offset.y}; }

    void Down(int finger, Vector2 p) {
        input->TouchBegan(finger, p);
        Frames(1);
    }
    void Move(int finger, Vector2 p) {
        input->TouchMoved(finger, p);
        Frames(1);
    }
    void Up(int finger, Vector2 p) {
        input->TouchEnded(finger, p);
        Frames(1);
    }
    void Tap(Vector2 p) {
        Down(0, p);
        Up(0, p);
    }

    InputModule* input = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace kp::test
