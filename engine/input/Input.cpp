/*
 * Forwards static input queries and settings to the InputModule of the current world, so callers
 * need no world pointer. The module is looked up again on each call and nothing is cached here, so
 * a change of current world takes effect at the next call.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace kp {

InputModule& Input::module() {
    World* w = World::Current();
    if (!w) throw MissingReference("no running world");
    // Get creates the module on first use, so even a plain query can add it, and its phases then
    // run after those of modules created earlier.
    return w->Get<InputModule>();
}

int Input::touchCount() { return module().touchCount(); }
Touch Input::GetTouch(int index) { return module().GetTouch(index); }
const std::vector<Touch>& Input::touches() { return module().touches(); }

bool Input::GetMouseButtonDown(int button) { return module().GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return module().GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return module().GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return module().mousePosition(); }
bool Input::simulateMouseWithTouches() { return module().simulateMouseWithTouches(); }
void Input::SetSimulateMouseWithTouches(bool on) { module().SetSimulateMouseWithTouches(on); }
bool Input::mouseAsTouch() { return module().mouseAsTouch(); }
void Input::SetMouseAsTouch(bool on) { module().SetMouseAsTouch(on); }

bool Input::GetKeyDown(KeyCode code) { return module().GetKeyDown(code); }
bool Input::GetKey(KeyCode code) { return module().GetKey(code); }
bool Input::GetKeyUp(KeyCode code) { return module().GetKeyUp(code); }
bool Input::anyKeyDown() { return module().anyKeyDown(); }
bool Input::anyKey() { return module().anyKey(); }

}  // namespace kp
