// A world with a main camera, a recording backend and a small sprite library.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/TestWorld.h"

namespace kp::test {

// Base for the render tests. Positions in them rest on the numbers set here: the world origin
// shows at pixel (640, 360), and one world unit covers 100 pixels until a test changes the camera.
class RenderTest : public WorldTest {
protected:
    RenderTest() {
        // Screen size and current sprite library are static state shared by the whole process, so
        // the constructor sets both and the destructor puts them back for the next test.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        auto library = std::make_shared<SpriteLibrary>();
        library->AddPage({"atlas.png", 512, 512});
        library->Add("ball", {0, 0, 0, 100, 50});  // 1 x 0.5 world units
        library->Add("star", {0, 100, 0, 64, 64});
        SpriteLibrary::SetCurrent(library);

        GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 3.6f;  // 720 px high = 7.2 units: 100 px per unit
        render().SetBackend(&backend);
    }
    ~RenderTest() override {
        SpriteLibrary::SetCurrent(nullptr);
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    RenderModule& render() { return world->Get<RenderModule>(); }
    // Draws one list now and returns its items in drawing order.
    const std::vector<DrawItem>& Draw() {
        // The returned list belongs to the module. Treat references into it as valid until the
        // next Draw, and copy an item that has to outlive one.
        render().Render();
        return render().lastList().items();
    }
    template <class R>
    R* Make(const std::string& name, Vector3 position = {}, Transform* parent = nullptr) {
        GameObject* g = world->CreateObject(name, parent);
        // Sets the world position after parenting, so a moved or turned parent does not shift
        // where the object ends up.
        g->transform()->SetPosition(position);
        return g->AddComponent<R>();
    }
    std::vector<std::string> Sources() {
        std::vector<std::string> out;
        for (const DrawItem& item : Draw()) out.push_back(item.source);
        return out;
    }

    RecordingBackend backend;
    Camera* camera = nullptr;
};

}  // namespace kp::test
