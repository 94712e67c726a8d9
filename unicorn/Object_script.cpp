#include "unicorn/Object_script.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "unicorn/Player_Movement.h"

namespace kp {

const ClassInfo& Object_script::StaticClass() {
    static const ClassInfo info("Object_script");
    return info;
}

void Object_script::OnTriggerEnter2D(Collider2D& other) {
    if (taken_ || other.gameObject()->tag != "Player") return;
    taken_ = true;
    if (Player_Movement* player = Player_Movement::Instance.get().get())
        player->EatApple();
    else
        Debug::Log("Object_script: an apple met the player with no live unicorn");
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    if (SpriteRenderer* picture = GetComponent<SpriteRenderer>()) picture->SetEnabled(false);
    if (BoxCollider2D* area = GetComponent<BoxCollider2D>()) area->SetEnabled(false);
    Destroy(gameObject(), kTakenSeconds);
}

}  // namespace kp
