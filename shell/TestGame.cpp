#include "shell/TestGame.h"

namespace kp {

const ClassInfo& TestGame::StaticClass() {
    static const ClassInfo info("TestGame", {
                                                Op("LoadFullADS", &TestGame::LoadFullADS),
                                                Op("LoadRewardedADS", &TestGame::LoadRewardedADS),
                                                Op("TestLogEvent", &TestGame::TestLogEvent),
                                            });
    return info;
}

}  // namespace kp
