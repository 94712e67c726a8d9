/*
 * Moves a key image, plays its note and places an effect in answer to press and release calls
 * carrying the key's index. The same index selects the note in audio_tap and the image in btn, so
 * the two lists must stay in the same order.
 */
#include "playroom/Piano_Control.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/PoolManager.h"

namespace kp {

RunStatic<Ref<Piano_Control>> Piano_Control::Instance;

const ClassInfo& Piano_Control::StaticClass() {
    static const ClassInfo info("Piano_Control", {
                                                     KP_OP(Piano_Control, Tap_Down),
                                                     KP_OP(Piano_Control, Tap_Up),
                                                     KP_OP(Piano_Control, Play_Sound),
                                                 });
    return info;
}

void Piano_Control::Awake() { Instance = Ref<Piano_Control>(this); }

void Piano_Control::Start() { audio = Ref<AudioSource>(GetComponent<AudioSource>()); }

// Clears Instance only if it still points here, so a keyboard created later keeps its
// registration.
void Piano_Control::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Piano_Control>();
}

// Returns null for an index outside the list or an empty slot; what is the caller's name for the
// log line.
GameObject* Piano_Control::Key(int i, const char* what) const {
    if (i >= 0 && i < static_cast<int>(btn.size()) && btn[i]) return btn[i].get();
    Debug::Log(std::string("Piano_Control.") + what + ": no key " + std::to_string(i));
    return nullptr;
}

void Piano_Control::Play_Sound(int i) {
    if (i < 0 || i >= static_cast<int>(audio_tap.size())) {
        Debug::Log("Piano_Control.Play_Sound: no note for key " + std::to_string(i));
        return;
    }
    if (audio) audio->PlayOneShot(audio_tap[i]);
}

// The note is played before the key is looked up, so an index without an image still sounds.
void Piano_Control::Tap_Down(int i) {
    if (piano_note && !piano_note->activeInHierarchy()) piano_note->SetActive(true);
    Play_Sound(i);
    GameObject* key = Key(i, "Tap_Down");
    if (!key) return;
    // Replaces the whole local position, so a key must rest at x 0 and z 0 under its parent or it
    // would jump sideways.
    key->transform()->SetLocalPosition({0, kPressedHeight, 0});
    if (!piano_tap) return;
    const Vector3 at = key->transform()->position() - Vector3{0, 1, 0};
    PoolManager* pool = PoolManager::Instance();
    GameObject* copy = pool ? pool->InitObject(piano_tap, at, Quaternion::Identity())
                            : Instantiate(piano_tap, at, Quaternion::Identity());
    if (!copy) return;
    // Scale is set after parenting, so the change of parent cannot leave the effect with another
    // size.
    copy->transform()->SetParent(key->transform());
    copy->transform()->SetLocalScale({1, 1, 1});
}

void Piano_Control::Tap_Up(int i) {
    if (GameObject* key = Key(i, "Tap_Up")) key->transform()->SetLocalPosition({0, kRestHeight, 0});
}

}  // namespace kp
