// unicorn: the stable's named sounds, through the main sound player when one is live.
#pragma once
#include <string>

namespace kp {

class StableSound {
public:
    static void Open(const std::string& name);
    static void Stop(const std::string& name);
    // The stable's button sound, "305_ButtonSound".
    static void Button();
};

}  // namespace kp
