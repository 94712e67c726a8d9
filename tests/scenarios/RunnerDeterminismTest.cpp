// The unicorn runner is the same run again under the same seed: the segments drawn, the pickups
// taken and the end of the run follow from the seed and the script alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace kp::test {
namespace {

std::string Play(int seed) {
    std::ostringstream script;
    script << "set-int Tutorial 1\nset-text unlock_minigame {\"unlock\":[true,true,true,true,true,true,true]}\n"
           << "seed " << seed << "\nlaunch\nwait 6\ncall MenuDemoControl Btn_Unicorn\nclose-ad\n"
           << "call GameMenu_control Open_game Runner\nwait 4.5\n"
           << "tap Runner/ui/Canvas/Btn_start\n";
    for (int k = 0; k < 12; ++k) script << "wait 1.3\ntap Runner/ui/Canvas/Btn_jump\n";
    script << "wait 60\ndump ui Runner/ui/Gameover_obj/Cointotal_txt\n";
    std::ostringstream trace;
    ScriptRunner runner(RunnerOptions{}, trace);
    std::istringstream in(script.str());
    EXPECT_EQ(runner.Run(in), 0) << trace.str();
    return trace.str();
}

std::vector<std::string> Segments(const std::string& trace) {
    std::vector<std::string> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Map_Control: next segment") != std::string::npos) out.push_back(line);
    return out;
}

TEST(RunnerDeterminism, TheSameSeedPlaysTheSameRunAndAnotherSeedOtherSegments) {
    const std::string first = Play(5);
    EXPECT_EQ(first, Play(5));
    EXPECT_NE(first.find("\"state\":\"Fall\""), std::string::npos) << "the run should end within the script";
    EXPECT_GE(Segments(first).size(), 3u);
    EXPECT_NE(Segments(first), Segments(Play(6)));
}

}  // namespace
}  // namespace kp::test
