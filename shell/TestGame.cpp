/*
 * Names the three operations TestGame offers, so that scene buttons can find them by string; the
 * record is built once, on first use.
 */
#include "shell/TestGame.h"

namespace kp {

const ClassInfo& TestGame::StaticClass() {
    static const ClassInfo info("TestGame", {
                                                KP_OP(TestGame, LoadFullADS),
                                                KP_OP(TestGame, LoadRewardedADS),
                                                KP_OP(TestGame, TestLogEvent),
                                            });
    return info;
}

}  // namespace kp
