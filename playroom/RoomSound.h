// playroom: the room's named sounds, through the main sound player when one is live.
#pragma once
#include <string>

namespace kp {

class RoomSound {
public:
    static void Open(const std::string& name);
    static void Stop(const std::string& name);
    static void StopAll();
};

}  // namespace kp
