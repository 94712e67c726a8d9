/*
 * Checks which addresses may be opened and how an accepted one is handed to an outside program.
 * Open runs the address check first and calls the implementation if it passes, so the recording
 * opener sees accepted addresses alone. The system opener is tested with a small script that
 * writes down its arguments, and since that runs as a separate process, the test polls for its
 * output file.
 */
#include "engine/services/Addresses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/SystemUrlOpener.h"

namespace kp {
namespace {

using ::testing::ElementsAre;

TEST(IsOpenableAddress, PassesWebAndStoreAddressesOnly) {
    struct Case {
        std::string url;
        bool openable;
    };
    // Schemes are matched in lower case and need something after them. Spaces and control
    // characters are refused anywhere. The case with an embedded null passes its length of 22,
    // since building from the bare literal would stop at 20 and leave an acceptable address.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b", true},
        {"http://example.org", true},
        {"market://details?id=a.b", true},
        {"https://", false},
        {"market://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"-x", false},
        {"", false},
        {"HTTPS://example.org", false},
        {" https://example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--help", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableAddress(c.url), c.openable) << '"' << c.url << '"';
    }
}

TEST(StorePageAddress, BuildsForPackageNamesOnly) {
    struct Case {
        std::string id;
        std::string address;
    };
    // An empty result means the id was refused. Open turns down an empty address too, so a caller
    // may pass the result straight on.
    const Case cases[] = {
        {"com.kids.games_2", "https://play.google.com/store/apps/details?id=com.kids.games_2"},
        {"", ""},
        {"com.kids&x=1", ""},
        {"com kids", ""},
        {"com/kids", ""},
        {std::string(256, 'a'), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StorePageAddress(c.id), c.address) << c.id;
    }
}

TEST(UrlOpener, OnlyCheckedAddressesReachTheImplementation) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.org/a"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open(StorePageAddress("bad id")));
    EXPECT_THAT(opener.Opened(), ElementsAre("https://example.org/a"));
}

std::string ReadWhenPresent(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(path);
        // The script renames its finished file into place, so once the file can be opened its text
        // is complete.
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(never written)";
}

TEST(SystemUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    std::string dir = ::testing::TempDir();
    std::string out = dir + "kp_opener_args.txt";
    std::string script = dir + "kp_opener_probe.sh";
    // Removes the output of an earlier run, which would otherwise be read before the script has
    // written anything.
    std::remove(out.c_str());
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out << ".tmp' '"
                          << out << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);

    // Full of shell syntax but without spaces or control characters, so it passes the address
    // check. Through a shell it would be expanded or split; the expected "1|" and the unchanged
    // text show it arrived as one argument.
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned);x=`id`&y='1'";
    SystemUrlOpener opener(script);
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(ReadWhenPresent(out), "1|" + url);
}

TEST(SystemUrlOpener, AMissingProgramIsLoggedNotFatal) {
    SystemUrlOpener opener("kp-no-such-opener-program");
    // The true result means that the address was accepted, not that a program started.
    EXPECT_TRUE(opener.Open("https://example.org/"));
}

}  // namespace
}  // namespace kp
