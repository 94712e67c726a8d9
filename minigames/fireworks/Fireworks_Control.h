// fireworks: the fireworks scene's controller: every finger on the sky sets off a firework at
// its point, with a random effect and bang, at most once per time_rate; an interstitial every
// 80 launches.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Template.h"

namespace kp {

class AudioSource;
struct Touch;

class Fireworks_Control : public Behaviour {
    KP_CLASS(Fireworks_Control)
public:
    static constexpr int kLaunchesPerAd = 80;
    static constexpr int kAdPlacement = 18;
    static constexpr int kBackPlacement = 5;
    static constexpr int kRewardPlacement = 12;

    // The live controller, set when created.
    static RunStatic<Ref<Fireworks_Control>> Instance;

    Ref<GameObject> scene;              // root of the minigame, parent of every firework
    std::vector<TemplateRef> list_par;  // the firework effects
    float time_rate = 0.3f;             // pause after a launch before the next touch counts
    bool canInit = true;                // a launch is allowed
    float waitFor = 0.f;                // seconds of the pause, fixed before the first frame
    std::vector<ClipPtr> list_audio;    // the bangs
    Ref<AudioSource> sound;             // the controller's own source
    std::int32_t i = 0;                 // launches since this minigame's last interstitial

    // Back to the menu; the fireworks stop listening.
    void Back();
    void reward_fullads();
    // One firework at a screen point: bang, effect from the pool, then the pause.
    Routine Launch(float x, float y);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool OnTheSky(const Touch& touch);
    bool duplicate_ = false;
};

}  // namespace kp
