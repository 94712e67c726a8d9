// playroom/scene: the Play room's four small games. Each game is a root of its own, with its own camera
// and camera canvas, so that its bodies, sprites and lines share one world; while it shows, it
// covers the room (the room's canvas is off) and the room is back as soon as the game closes.
#pragma once

namespace kp {
class GameObject;
}

namespace kp::playroomscene {

// The balloon game, shown exactly while `panel` (the room's balloon panel) is.
void BuildBalloonGame(GameObject& panel);
// The three games of the music room's minigame panel `panel`: a button each that opens it;
// each one's way out returns to `panel`.
void BuildFruitCatch(GameObject& panel);
void BuildNumberMatch(GameObject& panel);
void BuildInstrumentQuiz(GameObject& panel);

}  // namespace kp::playroomscene
