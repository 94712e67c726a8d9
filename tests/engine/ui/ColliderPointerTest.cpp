#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/ui/EventInterfaces.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

// A world object that hears the mouse callbacks and the pointer interfaces.
class Key : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string> heard;
    void OnMouseDown() override { heard.push_back("down"); }
    void OnMouseDrag() override {
        if (heard.empty() || heard.back() != "drag") heard.push_back("drag");
    }
    void OnMouseUp() override { heard.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { heard.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { heard.push_back("exit"); }
};

class ColliderPointerTest : public UiTest {
protected:
    ColliderPointerTest() {
        MakeCamera();  // 10 world units over 720 pixels, centred on the origin
        key = GameObject::Create("key")->AddComponent<Key>();
        // A stand-in for the physics query: the key covers world x 0..2, y 0..1.
        events->SetWorldPicker([this](Vector2 p, int mask) -> GameObject* {
            lastMask = mask;
            return p.x >= 0 && p.x <= 2 && p.y >= 0 && p.y <= 1 ? key->gameObject() : nullptr;
        });
    }
    static Vector2 ScreenOfWorld(float x, float y) { return {640 + x * 72, 360 + y * 72}; }
    Key* key = nullptr;
    int lastMask = 0;
};

TEST_F(ColliderPointerTest, CollidersUnderNoUiElementHearThePress) {
    Down(0, ScreenOfWorld(1, 0.5f));
    Move(0, ScreenOfWorld(5, 3));  // dragged off the key: drags and the up still go to it
    Up(0, ScreenOfWorld(5, 3));
    EXPECT_EQ(key->heard, (std::vector<std::string>{"enter", "down", "drag", "exit", "drag", "up"}));
    EXPECT_EQ(lastMask & (1 << 2), 0);  // the layer that opts out of pointer hits is left out
    EXPECT_FALSE(events->IsPointerOverGameObject(0));

    key->heard.clear();
    Tap(ScreenOfWorld(-1, 0.5f));
    EXPECT_TRUE(key->heard.empty());
}

TEST_F(ColliderPointerTest, AUiElementOverTheColliderTakesThePointer) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeGraphic("panel", canvas, {0, 0}, {400, 400});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    Down(0, ScreenOfWorld(1, 0.5f));
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(PointerState::kMouseId));
    Up(0, ScreenOfWorld(1, 0.5f));
    EXPECT_TRUE(key->heard.empty());
}

// The default picker asks the physics world; a collider on the layer that opts out of pointer
// hits is passed over.
TEST_F(ColliderPointerTest, RealCollidersAnswerThroughThePhysicsQuery) {
    FreshWorld();
    MakeCamera();
    GameObject* g = GameObject::Create("drum");
    g->transform()->SetPosition({1, 0.5f, 0});
    g->AddComponent<BoxCollider2D>()->SetSize(2, 1);
    Key* drum = g->AddComponent<Key>();
    Frames(1);
    Tap(ScreenOfWorld(1.9f, 0.9f));
    EXPECT_EQ(drum->heard, (std::vector<std::string>{"enter", "down", "drag", "up", "exit"}));

    drum->heard.clear();
    Tap(ScreenOfWorld(2.5f, 0.5f));
    g->layer = 2;
    Tap(ScreenOfWorld(1, 0.5f));
    EXPECT_TRUE(drum->heard.empty());
}

}  // namespace
}  // namespace kp
