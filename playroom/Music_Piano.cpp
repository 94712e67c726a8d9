/*
 * Starts and stops whole pieces by number: Tap_Music compares the tapped number with the last one
 * to choose between stopping and starting, and either way throws an effect at the pointer. Start
 * takes the audio source that both branches use.
 */
#include "playroom/Music_Piano.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"

namespace kp {

const ClassInfo& Music_Piano::StaticClass() {
    static const ClassInfo info("Music_Piano", {KP_OP(Music_Piano, Tap_Music)});
    return info;
}

void Music_Piano::OnEnable() {
    if (Trumpet_music) Trumpet_music->SetActive(false);
}

void Music_Piano::Start() {
    tap = kNoPiece;
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void Music_Piano::Tap_Music(int i) {
    if (i == tap) {
        if (Trumpet_music) Trumpet_music->SetActive(false);
        if (audio) audio->Stop();
    } else {
        if (Trumpet_music) Trumpet_music->SetActive(true);
        tap = i;
        if (i >= 0 && i < static_cast<int>(music_piano.size())) {
            if (audio) audio->PlayOneShot(music_piano[i]);
        } else {
            Debug::Log("Music_Piano: no piece " + std::to_string(i));
        }
    }
    ThrowEffect();
}

void Music_Piano::ThrowEffect() {
    if (!partical) return;
    // Stays at the origin when there is no main camera, which is logged once per piano.
    Vector3 at{};
    if (Camera* cam = Camera::main()) {
        at = cam->ScreenToWorldPoint(Input::mousePosition());
    } else if (!saidNoCamera_) {
        saidNoCamera_ = true;
        Debug::Log("Music_Piano: no main camera, effects go to the origin");
    }
    // Flattens the point onto z 0, since the converted point can carry a depth from the camera.
    at.z = 0;
    if (GameObject* copy = Instantiate(partical, at, Quaternion::Identity()))
        copy->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
}

}  // namespace kp
