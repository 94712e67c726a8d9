// baker: "[#####.....] 120/310 pictures" on standard error while the baker works.
#pragma once
#include <cstdio>
#include <string>

namespace kp::bake {

class ProgressBar {
public:
    // On a terminal the bar redraws in place; in a build log it prints at each quarter.
    ProgressBar(std::string what, int total, std::FILE* out = stderr);
    void Step();
    // Ends the line.
    void Done();

private:
    void Draw();

    std::string what_;
    int total_;
    int done_ = 0;
    int lastQuarter_ = -1;
    bool terminal_;
    std::FILE* out_;
};

}  // namespace kp::bake
