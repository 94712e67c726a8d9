/*
 * Keeps the reset callbacks in a function-local static, so RunStatic globals can register during
 * static initialization, whatever the order of source files.
 */
#include "engine/core/RunStatic.h"

#include <vector>

namespace kp {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void RunStatics::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void RunStatics::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace kp
