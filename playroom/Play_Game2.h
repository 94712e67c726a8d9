// playroom: the balloon game: balloons rise from the bottom, each pop plays the next note of a
// song; after a song a four-second pause, after the seventh song the win.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
class Bubble_Script;
class GameObject;
class ParticleSystem;

class Play_Game2 : public Behaviour {
    KP_CLASS(Play_Game2)
public:
    static constexpr int kSongs = 7;
    static constexpr int kWinPlacement = 8;
    static constexpr float kSpawnSeconds = 0.5f;
    static constexpr float kPauseSeconds = 4.f;
    static constexpr float kExitSeconds = 0.6f;

    TemplateRef Bubble;
    Ref<GameObject> Win_obj;
    std::vector<Ref<Bubble_Script>> List_Bubble;     // the pool: out of play, inactive
    std::vector<Ref<Bubble_Script>> List_BubbleUse;  // in play
    int totalBubble = 0;                             // pops in the current song; index of the next note
    int Bubble_Limit = 0;                            // notes of the current song
    int Index = 1;                                   // song number 1..7, 8 after the win
    std::vector<ClipPtr> Clips;                      // the note clips
    std::vector<int> Song1, Song2, Song3, Song4, Song5, Song6, Song7;  // indices into Clips
    std::vector<int> Song_Current;
    Ref<GameObject> Start_Pos;  // balloons appear at its height, as its children
    Ref<GameObject> Right_Pos;  // balloons appear between -x and +x of it
    Ref<GameObject> End_Pos;    // a balloon at its height leaves the play
    bool Finish = false;        // a song is complete (between songs and after the win)
    static RunStatic<Ref<Play_Game2>> Instance;
    Ref<AudioSource> Ad_Source;
    Ref<GameObject> Excellent;
    Ref<ParticleSystem> Finish_ef;

    void Exit();
    void RePlay();
    void Tran_song();
    void Start_song();
    void Delay_Menu();
    void Reset_game();

    // The song numbered 1..7; an empty song for any other number.
    const std::vector<int>& Song(int number) const;
    // The clip of the next note, or null (logged) when the song or clip index is out of range.
    ClipPtr NoteClip() const;
    // Counts a pop; the last note of the song changes the song.
    void NotePlayed();
    // A balloon that left at the top.
    void ReturnToPool(Bubble_Script& balloon);

    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine Spawner();
    void SpawnOne();
    void StartSong(const std::vector<int>& song);
};

}  // namespace kp
