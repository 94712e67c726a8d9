// ui: a line of text on a canvas.
#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace kp {

class Text : public Graphic {
    KP_CLASS(Text)
public:
    std::string text;  // UTF-8; empty draws nothing
    float fontSize = 32.f;
    bool bold = false;  // the bold face, for big letters a child reads at a glance
    TextAnchor alignment = TextAnchor::Centre;

    Text() { color = Color::Black(); }

protected:
    bool Fill(DrawItem& item, const Placement& placement) override;
};

}  // namespace kp
