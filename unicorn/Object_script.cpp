/*
 * Relays animation events to the live Make_Repair and, on other objects, handles the pickup of a
 * red apple. The repair events look the repair up at each call and do nothing but log when there
 * is none. The pickup reports to Player_Movement, then leaves the object alive but unseen until
 * its sound has had time to play.
 */
#include "unicorn/Object_script.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/Player_Movement.h"

namespace kp {
namespace {

Make_Repair* Repair(const char* op) {
    Make_Repair* repair = Make_Repair::Instance.get().get();
    if (!repair) Debug::Log(std::string("Object_script.") + op + ": no live Make_Repair");
    return repair;
}

}  // namespace

const ClassInfo& Object_script::StaticClass() {
    static const ClassInfo info("Object_script", {
                                                     KP_OP(Object_script, Tran_Work),
                                                     KP_OP(Object_script, Turn_off),
                                                     KP_OP(Object_script, ShowGift),
                                                 });
    return info;
}

void Object_script::Tran_Work() {
    if (Make_Repair* repair = Repair("Tran_Work")) repair->Next_Action();
}

void Object_script::Turn_off() { gameObject()->SetActive(false); }

void Object_script::ShowGift() {
    Make_Repair* repair = Repair("ShowGift");
    // The step is checked because the same event may fire in an earlier step. Finish is stored
    // before its transition starts, so the gift can already appear during that transition.
    if (repair && repair->My_action == Make_Repair::Task_Work::Finish && repair->Gift) repair->Gift->SetActive(true);
}

void Object_script::OnTriggerEnter2D(Collider2D& other) {
    if (taken_ || other.gameObject()->tag != "Player") return;
    // The object lives on for kTakenSeconds, and this flag keeps a second contact in that time
    // from counting the apple twice.
    taken_ = true;
    if (Player_Movement* player = Player_Movement::Instance.get().get())
        player->EatApple();
    else
        Debug::Log("Object_script: an apple met the player with no live unicorn");
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    // Only the picture and the area are switched off; deactivating the whole object would silence
    // its AudioSource as well.
    if (SpriteRenderer* picture = GetComponent<SpriteRenderer>()) picture->SetEnabled(false);
    if (BoxCollider2D* area = GetComponent<BoxCollider2D>()) area->SetEnabled(false);
    Destroy(gameObject(), kTakenSeconds);
}

}  // namespace kp
