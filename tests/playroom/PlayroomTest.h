// Fixture for the play room's behaviours: a fresh run with recording services, empty stored
// settings and a wall clock the test sets.
#pragma once
#include <chrono>

#include "engine/core/WallClock.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/storage/Prefs.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

class PlayroomTest : public ShellServicesTest {
protected:
    using Seconds = std::chrono::seconds;

    PlayroomTest() {
        Services::Install({&ads, &remote, &analytics, &urls});
        SetClock(start);
    }
    void SetClock(WallClock::TimePoint utc) { world->clock().Set(utc, 0, world->realTicks()); }
    void ClockAt(int secondsAfterStart) { SetClock(start + Seconds(secondsAfterStart)); }
    std::string TextAt(int secondsAfterStart) const {
        return WallClock::FormatIso8601Utc(start + Seconds(secondsAfterStart));
    }
    int CountImpressions(const std::string& position) const {
        int n = 0;
        for (const auto& e : analytics.Events())
            for (const auto& [k, v] : e.params)
                if (e.name == "ads_impress" && k == "status_Ad_position" && v == position) ++n;
        return n;
    }

    RecordingUrlOpener urls;
    const WallClock::TimePoint start = *WallClock::ParseIso8601("2026-12-23T10:00:00Z");
};

}  // namespace kp::test
