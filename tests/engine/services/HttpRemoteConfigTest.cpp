/*
 * Exercises the remote config client against loopback routes, local files and a FIFO. A fetch is
 * started on the test thread, its completion comes through the shared queue when that is drained,
 * and fetched values count only after Activate. FetchNow wraps the start and the drain for most
 * tests. The remaining ones call Fetch directly, because they destroy the client while the request
 * is still open and then check that no completion comes.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

#include "tests/engine/services/LoopbackServer.h"

namespace kp {
namespace {

using test::DrainUntil;
using test::LoopbackServer;

// Keeps the client's default limits except for two short timeouts, so the route that never answers
// in time fails after about 300 ms.
HttpLimits QuickLimits() {
    HttpLimits limits = HttpRemoteConfig::DefaultLimits();
    limits.connectTimeout = std::chrono::milliseconds(500);
    limits.readTimeout = std::chrono::milliseconds(300);
    return limits;
}

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    HttpRemoteConfigTest() {
        // Only the pointer is captured, so the bodies passed here must be string literals, which
        // live as long as the program.
        auto json = [](const char* body) {
            return
                [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); };
        };
        // Runs on a server thread while the test reads hits and sets failValues, which is why both
        // are atomic.
        server.Http().Get("/values", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            if (failValues) {
                res.status = 500;
                return;
            }
            res.set_content(R"({"ads_mini_game": 1.0, "startapp_ads": 1, "label": "x", "ratio": 0.9})",
                            "application/json");
        });
        // The body stops right after the colon, so it is not complete JSON. The array route below
        // is valid JSON but not an object with named members.
        server.Http().Get("/malformed", json(R"({"ads_mini_game": )"));
        server.Http().Get("/array", json("[1, 2]"));
        server.Http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldUntilReleased();
            res.set_content("{}", "application/json");
        });
        server.Start();
    }

    // Fetches with cache expiration 0 and returns the completion, or nullopt if none came.
    std::optional<FetchStatus> FetchNow(RemoteConfigService& config, double expiration = 0) {
        std::optional<FetchStatus> status;
        config.Fetch(expiration, [&](FetchStatus s) {
            // Completions must run on the thread that drains the queue, not on the one doing the
            // transfer.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            status = s;
        });
        // Stops draining as soon as the status is set. If the time runs out first, the caller gets
        // nullopt, which equals neither Completed nor Faulted.
        DrainUntil(*queue, [&] { return status.has_value(); });
        return status;
    }

    MainThreadQueuePtr queue = std::make_shared<MainThreadQueue>();
    LoopbackServer server;
    std::atomic<int> hits{0};
    std::atomic<bool> failValues{false};
    // Taken while the fixture is built, on the thread that later runs the test body.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpRemoteConfigTest, FetchedNumbersBecomeCurrentOnActivate) {
    HttpRemoteConfig config(queue, server.Url("/values"), QuickLimits());
    EXPECT_EQ(FetchNow(config), FetchStatus::Completed);
    // An unknown name reads as 0.0, so before Activate a fetched value looks the same as a missing
    // one.
    EXPECT_EQ(config.GetValue("ads_mini_game"), 0.0) << "not current before Activate";
    EXPECT_TRUE(config.Activate());
    EXPECT_EQ(config.GetValue("ads_mini_game"), 1.0);
    EXPECT_EQ(config.GetValue("startapp_ads"), 1.0);
    EXPECT_EQ(config.GetValue("ratio"), 0.9);
    EXPECT_EQ(config.GetValue("label"), 0.0) << "text members are ignored";
    EXPECT_EQ(config.GetValue("missing"), 0.0);
}

TEST_F(HttpRemoteConfigTest, NotFoundMalformedAndSlowAnswersAreFaulted) {
    const char* failing[] = {"/missing", "/malformed", "/array", "/slow"};
    for (const char* path : failing) {
        SCOPED_TRACE(path);
        // A new client for each path, so no earlier values can hide a failure: Activate has
        // nothing to apply and the value stays 0.0.
        HttpRemoteConfig broken(queue, server.Url(path), QuickLimits());
        EXPECT_EQ(FetchNow(broken), FetchStatus::Faulted);
        EXPECT_FALSE(broken.Activate());
        EXPECT_EQ(broken.GetValue("ads_mini_game"), 0.0);
    }
}

TEST_F(HttpRemoteConfigTest, AFailedFetchAfterASuccessfulOneLeavesValuesAlone) {
    HttpRemoteConfig config(queue, server.Url("/values"), QuickLimits());
    ASSERT_EQ(FetchNow(config), FetchStatus::Completed);
    ASSERT_TRUE(config.Activate());
    // The same route now answers 500, so one client sees a good fetch followed by a failed one.
    failValues = true;
    EXPECT_EQ(FetchNow(config), FetchStatus::Faulted);
    // The first Activate used up the only good fetch, so there is nothing new to apply and the
    // value stays at 1.0.
    EXPECT_FALSE(config.Activate());
    EXPECT_EQ(config.GetValue("ads_mini_game"), 1.0);
}

TEST_F(HttpRemoteConfigTest, CacheExpirationZeroAlwaysAsksTheServer) {
    HttpRemoteConfig config(queue, server.Url("/values"), QuickLimits());
    ASSERT_EQ(FetchNow(config), FetchStatus::Completed);
    ASSERT_EQ(FetchNow(config), FetchStatus::Completed);
    EXPECT_EQ(hits.load(), 2);
    // The last good fetch is far younger than 3600 seconds, so this completes without a request
    // and the count stays at 2.
    EXPECT_EQ(FetchNow(config, 3600), FetchStatus::Completed);
    EXPECT_EQ(hits.load(), 2);
}

TEST_F(HttpRemoteConfigTest, LocalFileSources) {
    std::string path = ::testing::TempDir() + "kp_remote_config.json";
    std::ofstream(path) << R"({"startapp_ads": -1.7})";
    for (const std::string& address : {path, "file://" + path}) {
        SCOPED_TRACE(address);
        HttpRemoteConfig config(queue, address, QuickLimits());
        ASSERT_EQ(FetchNow(config), FetchStatus::Completed);
        config.Activate();
        EXPECT_EQ(config.GetValue("startapp_ads"), -1.7);
    }
    HttpRemoteConfig missing(queue, path + ".missing", QuickLimits());
    EXPECT_EQ(FetchNow(missing), FetchStatus::Faulted);
}

TEST_F(HttpRemoteConfigTest, DependencyStatusFollowsTheAddress) {
    struct Case {
        std::string address;
        DependencyStatus status;
        const char* name;
    };
    const Case cases[] = {
        {server.Url("/values"), DependencyStatus::Available, "Available"},
        {"", DependencyStatus::NotConfigured, "NotConfigured"},
        {"gopher://example.org/", DependencyStatus::InvalidAddress, "InvalidAddress"},
        {"file://", DependencyStatus::InvalidAddress, "InvalidAddress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        HttpRemoteConfig config(queue, c.address, QuickLimits());
        std::optional<DependencyStatus> status;
        config.CheckDependencies([&](DependencyStatus s) { status = s; });
        // The status goes through the queue even for an address that can be judged at once, so
        // callers see one order of events in every case.
        EXPECT_FALSE(status.has_value()) << "reported inside the call";
        ASSERT_TRUE(DrainUntil(*queue, [&] { return status.has_value(); }));
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(ToString(*status), c.name);
        // With an address that is absent or invalid, a fetch still completes, as Faulted, instead
        // of leaving the caller waiting.
        if (c.status != DependencyStatus::Available) {
            EXPECT_EQ(FetchNow(config), FetchStatus::Faulted);
        }
    }
}

TEST_F(HttpRemoteConfigTest, AStrayByteInATextMemberCostsOnlyThatMember) {
    std::string path = ::testing::TempDir() + "kp_remote_config_bytes.json";
    // The bytes FF and FE never occur in valid UTF-8, so a strict parse would reject the whole
    // document and lose the number too.
    std::ofstream(path) << "{\"label\": \"\xFF\xFE\", \"startapp_ads\": 1}";
    HttpRemoteConfig config(queue, path, QuickLimits());
    ASSERT_EQ(FetchNow(config), FetchStatus::Completed);
    config.Activate();
    EXPECT_EQ(config.GetValue("startapp_ads"), 1.0);
}

// A restart or the exit ends the run while a fetch hangs (a FIFO, a server that never
// answers): it must not wait for the source.
TEST_F(HttpRemoteConfigTest, AHangingSourceNeverHoldsTheEndOfARun) {
    const std::string fifo = ::testing::TempDir() + "kp_remote_config.fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    HttpLimits patient = QuickLimits();
    // Both limits are 30 seconds, far above the 5 second bound below, so a timeout cannot be what
    // makes this test pass.
    patient.readTimeout = patient.totalTime = std::chrono::seconds(30);
    {
        HttpRemoteConfig config(queue, fifo, patient);
        // FetchNow gives up after DrainUntil's default 10 seconds, so Faulted here means the FIFO
        // was refused well before the 30 second limits.
        EXPECT_EQ(FetchNow(config), FetchStatus::Faulted);
    }
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    {
        HttpRemoteConfig config(queue, server.Url("/slow"), patient);
        config.Fetch(0, [&](FetchStatus) { called = true; });
        // Lets the request reach the server, so that the client is destroyed while it waits for an
        // answer. The measured time covers this pause and the destructor.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    queue->Drain();
    EXPECT_FALSE(called);
    std::remove(fifo.c_str());
}

TEST_F(HttpRemoteConfigTest, DestroyingTheClientMidFetchDropsTheCompletion) {
    bool called = false;
    {
        HttpRemoteConfig config(queue, server.Url("/slow"), QuickLimits());
        config.Fetch(0, [&](FetchStatus) { called = true; });
        // 20 ms is long enough for the fetch to start and too short for its 300 ms read timeout,
        // so it is destroyed unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    queue->Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kp
