/*
 * Reads the time of day, either from the system or from a fixed start that moves with the world's
 * ticks, and converts between instants, calendar fields and ISO 8601 text. Calendar work goes
 * through a day count and the two helpers that map it to and from year, month and day. Clock
 * supplies the current world's clock and ticks, and falls back to system time when there is no
 * world.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/World.h"

namespace kp {
namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year. 1970-01-01 becomes
    // year 1969, era 4, year 369 of the era and day 306, which makes 719468 and so day 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // The era is floored by hand, since integer division truncates towards zero and would misplace
    // negative days.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
// Rounds down where plain division rounds towards zero: second -1 falls on day -1, leaving 86399,
// which is 23:59:59 on 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

void WallClock::Set(TimePoint utc, int localOffsetSeconds, std::int64_t realTicksNow) {
    fixed_ = Fixed{utc, localOffsetSeconds, realTicksNow};
}

WallClock::TimePoint WallClock::UtcNow(std::int64_t realTicksNow) const {
    if (!fixed_) return std::chrono::system_clock::now();
    // Set at tick 5,000,000 and read at 8,000,000, the clock shows its set time plus three
    // seconds.
    auto elapsed = std::chrono::microseconds(realTicksNow - fixed_->realAtSet);
    return fixed_->utc + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

int WallClock::localOffsetSeconds() const {
    if (fixed_) return fixed_->offset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

CivilTime WallClock::LocalNow(std::int64_t realTicksNow) const {
    return ToCivil(UtcNow(realTicksNow), localOffsetSeconds());
}

CivilTime WallClock::ToCivil(TimePoint t, int offsetSeconds) {
    const std::int64_t secs =
        std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count() + offsetSeconds;
    const std::int64_t days = FloorDiv(secs, 86400);
    const std::int64_t rem = secs - days * 86400;
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem % 3600 / 60);
    c.second = static_cast<int>(rem % 60);
    return c;
}

std::string WallClock::FormatIso8601Utc(TimePoint t) {
    CivilTime c = ToCivil(t, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

std::optional<WallClock::TimePoint> WallClock::ParseIso8601(const std::string& text, int* offsetOut) {
    int y, mo, d, h, mi, s;
    int consumed = 0;
    // %n stores how far parsing got but isn't counted in the result, so success is 6 here and 2
    // for the zone below.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0 || y < 0)
        return std::nullopt;
    std::size_t i = static_cast<std::size_t>(consumed);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    int offset = 0;
    if (i < text.size() && (text[i] == 'Z' || text[i] == 'z')) {
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        int oh = 0, om = 0, n = 0;
        if (std::sscanf(text.c_str() + i + 1, "%2d:%2d%n", &oh, &om, &n) != 2 || oh > 23 || om > 59)
            return std::nullopt;
        // The offset is subtracted from the fields to reach UTC: 10:15 at +02:00 gives 7200 and so
        // 08:15. Text with no zone is taken as UTC.
        offset = (oh * 3600 + om * 60) * (text[i] == '-' ? -1 : 1);
        i += 1 + static_cast<std::size_t>(n);
    } else if (i != text.size()) {
        return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const std::int64_t secs =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s - offset;
    // The clock counts nanoseconds from 1970: years beyond about 1678..2262 do not fit.
    constexpr std::int64_t kLimit =
        std::chrono::duration_cast<std::chrono::seconds>(TimePoint::duration::max()).count() - 1;
    // Checked before the conversion below, which would overflow for a distant year.
    if (secs > kLimit || secs < -kLimit) return std::nullopt;
    if (offsetOut) *offsetOut = offset;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds(secs)));
}

WallClock::TimePoint Clock::UtcNow() {
    World* w = World::Current();
    return w ? w->clock().UtcNow(w->realTicks()) : std::chrono::system_clock::now();
}

CivilTime Clock::LocalNow() {
    World* w = World::Current();
    if (w) return w->clock().LocalNow(w->realTicks());
    // A new WallClock has no set time, so the tick value passed is ignored.
    WallClock c;
    return c.LocalNow(0);
}

}  // namespace kp
