// playroom: one item of the number match, a digit or a picture of that many things, with the
// line that follows the finger from it.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class AudioSource;
class Image;
class LineRenderer;

class Number_script : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler {
    KP_CLASS(Number_script)
public:
    enum class Number_State { Number = 0, Character = 1 };

    int Number = 0;
    bool Use = false;  // taken: started the current drag or belongs to a right pair
    Ref<Image> My_Im;
    Ref<LineRenderer> line;
    Vector3 Pos1{};  // the item's anchor, z 0
    Vector3 Pos2{};  // the line's loose end
    Number_State Is_State = Number_State::Number;
    Ref<AudioSource> Ad_Source;
    ClipPtr clip;

    void Setup(int number, bool use, std::string sp, ClipPtr _clip);
    // The item's own (x, y) with z 0.
    Vector3 Anchor() const;
    // Both ends of the line at `at`: nothing drawn.
    void Collapse(Vector3 at);
    // The line from the anchor to `end`.
    void DrawTo(Vector3 end);

    void Start() override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    // A press that begins on the item counts as the pointer entering it.
    void OnPointerDown(PointerEventData& eventData) override;

private:
    void Entered(bool pressed);
};

}  // namespace kp
