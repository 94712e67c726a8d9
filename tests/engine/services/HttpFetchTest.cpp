#include "engine/services/HttpFetch.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kp {
namespace {

TEST(ParseHttpAddress, AcceptsPlainHostsAndRefusesTheRest) {
    struct Case {
        const char* url;
        bool ok;
        const char* schemeHostPort;
        const char* target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/config.json", true, "http://127.0.0.1:8080", "/config.json"},
        {"http://example.org", true, "http://example.org:80", "/"},
        {"http://example.org/a?b=1", true, "http://example.org:80", "/a?b=1"},
        {"http://user@example.org/", false, "", ""},
        {"http://example.org:0/", false, "", ""},
        {"http://example.org:70000/", false, "", ""},
        {"http://example.org:80x/", false, "", ""},
        {"http:///path", false, "", ""},
        {"http://exa mple.org/", false, "", ""},
        {"http://example.org/a\nb", false, "", ""},
        {"ftp://example.org/", false, "", ""},
        {"example.org/", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto address = ParseHttpAddress(c.url);
        ASSERT_EQ(address.has_value(), c.ok);
        if (!address) continue;
        EXPECT_EQ(address->SchemeHostPort(), c.schemeHostPort);
        EXPECT_EQ(address->target, c.target);
    }
    EXPECT_EQ(ParseHttpAddress("https://example.org/").has_value(), HttpsSupported());
}

TEST(ReadFileLimited, ReadsWholeFilesUpToTheLimit) {
    std::string path = ::testing::TempDir() + "kp_read_limited.txt";
    std::ofstream(path) << std::string(1000, 'x');
    EXPECT_EQ(ReadFileLimited(path, 1000).body.size(), 1000u);
    FetchResult over = ReadFileLimited(path, 999);
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.body.empty());
    EXPECT_FALSE(ReadFileLimited(path + ".missing", 1000).ok);
}

}  // namespace
}  // namespace kp
