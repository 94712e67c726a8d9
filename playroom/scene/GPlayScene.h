// playroom/scene: the pieces the Play room's builder files share: UI element helpers and the panels.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

namespace kp {
class World;
class Game_Manager;
class Midi_Game;
}  // namespace kp

namespace kp::playroomscene {

GameObject* Element(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size);
GameObject* ImageElement(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                         Vector2 size);
GameObject* TextElement(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 at,
                        Vector2 size, float fontSize);
// An image that calls `operation` on `target` when clicked.
GameObject* Pressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                      Vector2 size, GameObject* target, const std::string& operation, std::vector<Arg> args = {});
// A full-size inactive panel.
GameObject* Panel(World& w, const std::string& name, Transform* parent);
// The baked clip of that name; a silent clip of that name when the build has none (unit tests
// run without baked sounds), so its plays still show in the trace.
ClipPtr BakedClip(const std::string& name);

// Panel 1: the baby phone; `host` carries Game_Manager.
GameObject* BuildPhone(World& w, Transform* parent, GameObject* host, Game_Manager& phone);
// Panel 3: the music room and its instruments; `host` carries Midi_Game.
GameObject* BuildMusicRoom(World& w, Transform* parent, GameObject* host, Midi_Game& room);

}  // namespace kp::playroomscene
