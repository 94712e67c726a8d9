// fruit: one thrown fruit. A finger that passes over it slices it: the splash and juice show,
// its pieces fly apart under physics, and the first slice scores and throws the next fruit.
#pragma once
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class Rigidbody2D;

class Fruit_Tap : public Behaviour,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler {
    KP_CLASS(Fruit_Tap)
public:
    static constexpr float kForce = 750.f;        // upwards, for one physics step
    static constexpr float kMissSeconds = 2.5f;   // an unsliced fruit goes after this
    static constexpr float kSlicedSeconds = 2.f;  // a sliced one, after its latest slice

    Ref<Rigidbody2D> fruit_body;                        // its own body, taken before its first frame
    float delay = 0.f;                                  // wait before a sliced fruit goes
    std::vector<Ref<GameObject>> array_ParticleObject;  // shown on slicing
    Ref<GameObject> Shadow_Image;                       // hidden on slicing
    Ref<GameObject> SplashParticle;                     // shown on slicing
    bool _isDrag = true;                                // not sliced yet
    std::vector<Ref<Rigidbody2D>> fruit_list;           // the pieces, 2 or 3, inert until sliced
    bool fall = false;                                  // sliced
    bool sound = false;                                 // the slicing sound and point were given

    // A finger entered the fruit: slices it (again).
    void Slice();
    // The missed-fruit timeout.
    void _Destroy();
    // Destroys the fruit `delay` seconds of game time from now.
    Routine DestroyObject();

    // A finger crossed the fruit within one frame, going in and out between two looks: the
    // event system saw neither, so the blade hands it over. `screenFrom` and `screenTo` are
    // the finger's positions at the two looks.
    bool Crossed(Vector2 screenFrom, Vector2 screenTo) const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Enter(int pointerId);
    void Throw();
    void FlyApart();

    std::set<int> inside_;  // the pressed pointers over the fruit now
    Coroutine destroying_;
};

}  // namespace kp
