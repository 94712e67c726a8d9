// playroom/scene: the Play room's panels, one builder file each.
#pragma once
#include "engine/core/GameObject.h"

namespace kp {
class World;
class Game_Manager;
class Midi_Game;
}  // namespace kp

namespace kp::playroomscene {

// Panel 1: the baby phone; `host` carries Game_Manager.
GameObject* BuildPhone(World& w, Transform* parent, GameObject* host, Game_Manager& phone);
// Panel 3: the music room and its instruments; `host` carries Midi_Game.
GameObject* BuildMusicRoom(World& w, Transform* parent, GameObject* host, Midi_Game& room);

}  // namespace kp::playroomscene
