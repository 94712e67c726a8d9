// Fixture for the shell's service behaviours: a fresh run with recording services and empty
// stored settings installed.
#pragma once
#include <functional>
#include <ostream>
#include <utility>

#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/RecordingAdNetwork.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestWorld.h"

namespace kp {

inline void PrintTo(const AnalyticsEvent& e, std::ostream* os) {
    *os << e.name << "{";
    for (const auto& [k, v] : e.params) *os << k << "=" << v << ";";
    *os << "}";
}

namespace test {

class ShellServicesTest : public WorldTest {
protected:
    ShellServicesTest() {
        Prefs::Install(nullptr);
        Services::Install({&ads, &remote, &analytics});
    }
    ~ShellServicesTest() override {
        world.reset();  // behaviours still reach the services from OnDestroy
        Services::Install({});
        Prefs::Install(nullptr);
    }
    // Delivers `fn` at the next frame's queue drain, the way the platform's notifications arrive.
    void Post(std::function<void()> fn) { world->mainQueue()->Post(std::move(fn)); }

    RecordingAdNetwork ads;
    FakeRemoteConfig remote{world->mainQueue()};
    RecordingAnalytics analytics;
};

inline AnalyticsEvent Impression(const char* action, const char* position, const char* status) {
    return {"ads_impress", {{"action_name", action}, {"status_Ad_position", position}, {"status_Ads", status}}};
}

}  // namespace test
}  // namespace kp
