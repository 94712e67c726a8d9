/*
 * Takes one picture from the choice to the win dialog. Start hooks Traced to the board and opens
 * the index in the static picture, which carries the choice across the scene load; Open parses the
 * strokes and hands them to the board. When the board reports the stars, Traced saves them and
 * schedules Show_win, which lights the stars and has GameManagerDemo open the dialog and stop
 * time. Colour_it and Next_picture both go through CloseWin, which starts time again.
 */
#include "minigames/album/TraceGame.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "kit/paint/PaintPanel.h"
#include "kit/trace/TraceBoard.h"
#include "minigames/album/Album_stars.h"
#include "minigames/album/GameManagerDemo.h"
#include "shell/AdManager.h"

namespace kp {

RunStatic<int> TraceGame::picture;

const ClassInfo& TraceGame::StaticClass() {
    using T = TraceGame;
    static const ClassInfo info("TraceGame", {
                                                 KP_OP(T, full_ads),
                                                 KP_OP(T, Colour_it),
                                                 KP_OP(T, Next_picture),
                                                 KP_OP(T, Show_win),
                                             });
    return info;
}

void TraceGame::Start() {
    if (trace::TraceBoard* b = board.get()) {
        // The board keeps this callback, so it captures a Ref that is tested at each call; a bare
        // this would dangle if the board outlived the controller.
        Ref<TraceGame> self(this);
        b->onTraced = [self](int stars) {
            if (TraceGame* game = self.get()) game->Traced(stars);
        };
    }
    Open(picture);
}

void TraceGame::Open(int index) {
    trace::TraceBoard* b = board.get();
    paint::PaintPanel* panel = b ? b->panel.get() : nullptr;
    if (!b || !panel || pictures.empty()) {
        Debug::Log("TraceGame: no board or no pictures to trace");
        return;
    }
    if (index < 0 || std::size_t(index) >= pictures.size()) {
        Debug::Log("TraceGame: there is no picture " + std::to_string(index) + "; the first one opens");
        index = 0;
    }
    const Picture& p = pictures[std::size_t(index)];
    std::string error;
    // Centres the picture's square on the panel: a 600 pixel panel and a 520 pixel picture leave
    // (600 - 520) * 0.5 = 40 pixels on each side.
    const Vector2 offset{(float(panel->width) - pictureSize) * 0.5f, (float(panel->height) - pictureSize) * 0.5f};
    std::vector<trace::TraceStroke> strokes = trace::ParsePath(p.path, pictureSize, offset, &error);
    if (strokes.empty()) {
        Debug::Log("TraceGame: the picture \"" + p.name + "\" cannot be read: " + error);
        return;
    }
    // Set only once the strokes have been read, so a picture that fails to open leaves current_ at
    // its former value, and Traced ignores reports while that is -1.
    current_ = index;
    picture = index;
    CancelInvoke("Show_win");
    b->Load(std::move(strokes));
}

void TraceGame::Traced(int stars) {
    if (current_ < 0) return;
    stars_ = stars;
    Album_stars record = Album_stars::Load();
    if (record.Earn(current_, stars)) record.Store();
    if (AudioSource* v = voice.get()) {
        // Only the clip said is read: the album has a name for every picture.
        if (ClipPtr say = Audio::FindClip(pictures[std::size_t(current_)].say)) v->PlayOneShot(say);
    }
    if (ParticleSystem* c = confetti.get()) c->Play();
    Debug::Log("TraceGame: \"" + pictures[std::size_t(current_)].name + "\" traced, " + std::to_string(stars) +
               " stars");
    Invoke("Show_win", kWinDelay);
}

void TraceGame::Show_win() {
    // The cheer comes with the dialog, after the picture's name has been said.
    if (AudioSource* v = voice.get(); v && cheerClip) v->PlayOneShot(cheerClip);
    for (std::size_t i = 0; i < winStars.size(); ++i)
        if (GameObject* star = winStars[i].get()) star->SetActive(int(i) < stars_);
    if (GameManagerDemo* manager = GameManagerDemo::Instance.get().get())
        manager->WinCall();
    else
        Debug::Log("TraceGame: no game-screen manager to show the win");
}

void TraceGame::full_ads() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kFullAdsPlacement);
}

void TraceGame::CloseWin() {
    if (GameManagerDemo* manager = GameManagerDemo::Instance.get().get())
        if (GameObject* win = manager->WinPanel.get()) win->SetActive(false);
    Time::SetTimeScale(1.f);
}

void TraceGame::Colour_it() { CloseWin(); }

void TraceGame::Next_picture() {
    CloseWin();
    // An empty list would make the modulo below divide by zero. With 10 pictures, index 9 leads to
    // 10 % 10 = 0, the first again; a current_ of -1 counts as 0 and leads to picture 1.
    if (pictures.empty()) return;
    // Opened again rather than redrawn in place: the new sheet is made while the screen loads.
    picture = int((std::size_t(std::max(current_, 0) + 1)) % pictures.size());
    gameObject()->world().scenes().LoadScene(gameObject()->world().scenes().activeSceneName());
}

}  // namespace kp
