/*
 * Keeps a count of finished steps and prints it as a 30-character bar, at construction and after
 * steps.
 */
#include "content/baker/ProgressBar.h"

#include <unistd.h>

namespace kp::bake {

ProgressBar::ProgressBar(std::string what, int total, std::FILE* out)
    : what_(std::move(what)), total_(total), terminal_(isatty(fileno(out)) != 0), out_(out) {
    Draw();
}

void ProgressBar::Step() {
    ++done_;
    Draw();
}

void ProgressBar::Draw() {
    constexpr int kWidth = 30;
    int filled = total_ > 0 ? done_ * kWidth / total_ : kWidth;
    int quarter = total_ > 0 ? done_ * 4 / total_ : 4;
    // In a log only a new quarter prints: with total 310, step 77 still gives 0 and step 78 gives
    // 1.
    if (!terminal_ && quarter == lastQuarter_) return;
    lastQuarter_ = quarter;
    std::string bar(std::size_t(filled), '#');
    bar.append(std::size_t(kWidth - filled), '.');
    std::fprintf(out_, terminal_ ? "\r[%s] %d/%d %s" : "[%s] %d/%d %s\n", bar.c_str(), done_, total_, what_.c_str());
    std::fflush(out_);
}

void ProgressBar::Done() {
    if (terminal_) std::fprintf(out_, "\n");
}

}  // namespace kp::bake
