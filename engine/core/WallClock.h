// core: the wall clock the app reads (the battery clock, the phone's clock). Real by default;
// a runner or test can set it, after which it advances with the world's real time.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kp {

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // `realTicksNow` is the world's real time in microseconds when the clock is set.
    void Set(TimePoint utc, int localOffsetSeconds, std::int64_t realTicksNow);
    void Reset() { fixed_.reset(); }
    TimePoint UtcNow(std::int64_t realTicksNow) const;
    CivilTime LocalNow(std::int64_t realTicksNow) const;
    int localOffsetSeconds() const;

    // "2026-12-23T10:15:00Z" (seconds precision).
    static std::string FormatIso8601Utc(TimePoint t);
    // Accepts "YYYY-MM-DDTHH:MM:SS" with an optional fraction and "Z" or "+hh:mm"/"-hh:mm".
    static std::optional<TimePoint> ParseIso8601(const std::string& text, int* offsetSecondsOut = nullptr);
    static CivilTime ToCivil(TimePoint t, int offsetSeconds);

private:
    struct Fixed {
        TimePoint utc;
        int offset;
        std::int64_t realAtSet;
    };
    std::optional<Fixed> fixed_;
};

// Game-facing wall clock of the current world.
class Clock {
public:
    static WallClock::TimePoint UtcNow();
    static CivilTime LocalNow();
};

}  // namespace kp
