/*
 * Runs a stream of balloons and walks through the songs as they are popped. Balloons move between
 * two lists, List_Bubble when out of play and List_BubbleUse when in play, so old ones are reused
 * before new ones are made. Popping reads the current note with NoteClip and then counts it with
 * NotePlayed, which changes the song after the last note. Finish holds back spawning between songs
 * and after the win.
 */
#include "playroom/Play_Game2.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "playroom/Bubble_Script.h"
#include "shell/AdManager.h"

namespace kp {

RunStatic<Ref<Play_Game2>> Play_Game2::Instance;

const ClassInfo& Play_Game2::StaticClass() {
    static const ClassInfo info("Play_Game2", {
                                                  KP_OP(Play_Game2, Exit),
                                                  KP_OP(Play_Game2, RePlay),
                                                  KP_OP(Play_Game2, Tran_song),
                                                  KP_OP(Play_Game2, Start_song),
                                                  KP_OP(Play_Game2, Delay_Menu),
                                                  KP_OP(Play_Game2, Reset_game),
                                              });
    return info;
}

// Each enabling starts again from song 1. Reset_game gathers up balloons still in play from the
// previous run.
void Play_Game2::OnEnable() {
    Instance = Ref<Play_Game2>(this);
    Index = 1;
    StartSong(Song1);
    Finish = false;
    StartCoroutine(Spawner());
    Reset_game();
}

void Play_Game2::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Play_Game2>();
}

// The song is copied and the count returns to 0, so the next pop plays its first note.
void Play_Game2::StartSong(const std::vector<int>& song) {
    Song_Current = song;
    totalBubble = 0;
    Bubble_Limit = static_cast<int>(song.size());
}

const std::vector<int>& Play_Game2::Song(int number) const {
    // Static, so the reference returned for an unknown number stays valid after the call.
    static const std::vector<int> none;
    const std::vector<int>* songs[] = {&Song1, &Song2, &Song3, &Song4, &Song5, &Song6, &Song7};
    return number >= 1 && number <= kSongs ? *songs[number - 1] : none;
}

// The loop keeps ticking while Finish is set and merely skips the spawn, so balloons resume
// without restarting the coroutine.
Routine Play_Game2::Spawner() {
    for (;;) {
        co_await Wait(kSpawnSeconds);
        if (!Finish) SpawnOne();
    }
}

void Play_Game2::SpawnOne() {
    if (!Start_Pos) return;
    // Without Right_Pos the range shrinks to zero and balloons appear at x 0.
    const float right = Right_Pos ? Right_Pos->transform()->position().x : 0.f;
    const Vector3 at{Random::Range(-right, right), Start_Pos->transform()->position().y, 0.f};
    Transform* parent = Start_Pos->transform();
    // Destroyed balloons are dropped first, so the front entry taken below is a live one.
    std::erase_if(List_Bubble, [](const Ref<Bubble_Script>& b) { return !b; });
    if (List_Bubble.empty()) {
        GameObject* copy = Instantiate(Bubble, at, Quaternion::Identity());
        if (!copy) return;
        auto* balloon = copy->GetComponent<Bubble_Script>();
        if (!balloon) {
            Debug::Log("Play_Game2: the balloon template has no Bubble_Script");
            Object::Destroy(copy);
            return;
        }
        List_BubbleUse.emplace_back(balloon);
        copy->transform()->SetLocalScale(Bubble->localScale);
        copy->transform()->SetParent(parent, true);
        // Newest first: the balloon just in is the first one a path to the pool's parent finds.
        copy->transform()->SetAsFirstSibling();
        return;
    }
    // Returned balloons join the back of the pool and the front one is taken here, so the one
    // waiting longest is reused first.
    Bubble_Script* balloon = List_Bubble.front().get();
    balloon->Reset();
    balloon->transform()->SetPosition(at);
    balloon->transform()->SetAsFirstSibling();
    List_BubbleUse.emplace_back(balloon);
    List_Bubble.erase(List_Bubble.begin());
}

void Play_Game2::Reset_game() {
    while (!List_BubbleUse.empty()) {
        // A copy of the reference is needed, because the erase below destroys the list's own
        // entry. Each pass removes one entry, so the loop ends even when some balloons are already
        // destroyed.
        Ref<Bubble_Script> balloon = List_BubbleUse.front();
        List_BubbleUse.erase(List_BubbleUse.begin());
        if (!balloon) continue;
        List_Bubble.push_back(balloon);
        balloon->gameObject()->SetActive(false);
    }
}

// Only moves the balloon between the lists; it does not deactivate it. The add is unconditional,
// so a balloon must be handed in once per flight or it would sit in the pool twice.
void Play_Game2::ReturnToPool(Bubble_Script& balloon) {
    List_Bubble.emplace_back(&balloon);
    std::erase_if(List_BubbleUse, [&](const Ref<Bubble_Script>& b) { return b.get() == &balloon || !b; });
}

// Must be read before NotePlayed for the same pop, since that call moves totalBubble on to the
// next note.
ClipPtr Play_Game2::NoteClip() const {
    if (totalBubble < 0 || totalBubble >= static_cast<int>(Song_Current.size())) {
        Debug::Log("Play_Game2: note " + std::to_string(totalBubble) + " is past the song");
        return nullptr;
    }
    const int note = Song_Current[totalBubble];
    if (note < 0 || note >= static_cast<int>(Clips.size())) {
        Debug::Log("Play_Game2: note clip " + std::to_string(note) + " is out of range");
        return nullptr;
    }
    return Clips[note];
}

// In a song of 12 notes the twelfth pop raises the count to 12 and changes the song. Balloons
// popped during the pause already count towards the next song, but cannot end it while Finish is
// set.
void Play_Game2::NotePlayed() {
    ++totalBubble;
    if (!Finish && totalBubble >= Bubble_Limit) {
        Finish = true;
        Tran_song();
    }
}

void Play_Game2::Tran_song() {
    // After the win there is no next song: a second win would ask for a second interstitial.
    if (Index > kSongs) {
        Debug::Log("Play_Game2: the seventh song is already complete");
        return;
    }
    ++Index;
    if (Ad_Source) Ad_Source->Play();
    // Completing song 7 makes Index 8, which skips this branch and goes on to the win.
    if (Index <= kSongs) {
        if (Excellent) Excellent->SetActive(true);
        StartSong(Song(Index));
        // Finish stays true through the pause; Start_song clears it and lets the spawner work
        // again.
        Invoke("Start_song", kPauseSeconds);
        return;
    }
    if (Finish_ef) Finish_ef->Play();
    if (Win_obj) Win_obj->SetActive(true);
    Finish = true;
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kWinPlacement);
}

void Play_Game2::Start_song() { Finish = false; }

// Setting Index back to 1 also lets Tran_song work again after a win.
void Play_Game2::RePlay() {
    Reset_game();
    Index = 1;
    StartSong(Song1);
    Time::SetTimeScale(1.f);
    Finish = false;
    if (Win_obj) Win_obj->SetActive(false);
}

// The object stays active for another 0.6 seconds, longer than one spawn interval, so a balloon
// can still appear; the Reset_game in the next OnEnable collects it.
void Play_Game2::Exit() {
    Reset_game();
    Invoke("Delay_Menu", kExitSeconds);
}

void Play_Game2::Delay_Menu() {
    gameObject()->SetActive(false);
    if (Win_obj) Win_obj->SetActive(false);
}

}  // namespace kp
