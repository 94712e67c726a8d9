// input: the size of the screen the game draws on, set by the platform.
#pragma once

namespace kp {

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The device's screen outlives a run, so its size is process-wide: a new World keeps it.
// Game thread only.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.f;

    static int width();
    static int height();
    // Sizes below one pixel are refused (logged); the previous size stays.
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    // The current world's sleepTimeout (SleepTimeout::NeverSleep keeps the screen on);
    // 0 and a logged no-op without a world.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace kp
