/*
 * Adds Speed times the frame time to Offset on every Update and passes it to the sprite's texture
 * offset; without a SpriteRenderer it logs in Start and only counts.
 */
#include "unicorn/Cloudy_Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace kp {

const ClassInfo& Cloudy_Move::StaticClass() {
    static const ClassInfo info("Cloudy_Move");
    return info;
}

void Cloudy_Move::Start() {
    My_Render = GetComponent<SpriteRenderer>();
    if (!My_Render) Debug::Log("Cloudy_Move on " + gameObject()->Path() + ": no picture to scroll");
}

void Cloudy_Move::Update() {
    Offset += Speed * Time::deltaTime();
    if (My_Render) My_Render->textureOffsetX = Offset;
}

}  // namespace kp
