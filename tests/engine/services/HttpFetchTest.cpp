/*
 * Checks address parsing, limited file reading and the total time limit of a download. The first
 * two are plain calls on tables and temporary files. The download test runs against
 * TricklingServer, which listens on a kernel-chosen loopback port and feeds its answer out slowly
 * from its own thread. The test then compares a generous limit with a tight one and asks the
 * server, through an atomic flag, whether it got to the end.
 */
#include "engine/services/HttpFetch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace kp {
namespace {

TEST(ParseHttpAddress, AcceptsPlainHostsAndRefusesTheRest) {
    struct Case {
        const char* url;
        bool ok;
        const char* schemeHostPort;
        const char* target;
    };
    // A missing port becomes 80 and a missing path becomes "/", while a query stays in the target.
    // Ports 0 and 70000 lie outside 1 to 65535, and "80x" is refused whole instead of being read
    // as 80.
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
        {"http://https://example.org/", false, "", ""},
        {"example.org/", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto address = ParseHttpAddress(c.url);
        // ASSERT leaves the test on a mismatch, so past this line an empty address means a row
        // that was meant to be refused.
        ASSERT_EQ(address.has_value(), c.ok);
        if (!address) continue;
        EXPECT_EQ(address->SchemeHostPort(), c.schemeHostPort);
        EXPECT_EQ(address->target, c.target);
    }
    // Whether https parses depends on the build, so the expectation is tied to HttpsSupported()
    // and not fixed in the table.
    EXPECT_EQ(ParseHttpAddress("https://example.org/").has_value(), HttpsSupported());
}

TEST(ReadFileLimited, ReadsWholeFilesUpToTheLimit) {
    std::string path = ::testing::TempDir() + "kp_read_limited.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << std::string(1000, 'x');
    EXPECT_EQ(ReadFileLimited(path, 1000).body.size(), 1000u);
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999, and the failure hands back
    // no partial body.
    FetchResult over = ReadFileLimited(path, 999);
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.body.empty());
    EXPECT_FALSE(ReadFileLimited(path + ".missing", 1000).ok);
}

// Opening a FIFO for reading blocks until a writer comes; the reader must refuse it at once.
TEST(ReadFileLimited, RefusesWhatIsNotARegularFileWithoutBlocking) {
    const std::string fifo = ::testing::TempDir() + "kp_read_limited.fifo";
    // A FIFO left by an interrupted run would make mkfifo fail because the name exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, ::testing::TempDir(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const FetchResult result = ReadFileLimited(path, 1000);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("not a regular file"), std::string::npos) << result.error;
    }
    std::remove(fifo.c_str());
}

// Answers one request with a valid response whose header lines come one every 20 ms, the way a
// stalled or hostile server can keep each read inside its timeout.
class TricklingServer {
public:
    // 25 lines at 20 ms each make the answer last at least 500 ms, between the two total times the
    // test uses.
    static constexpr int kHeaderLines = 25;

    // The port in the zeroed address is 0, so the kernel picks a free one and getsockname reads it
    // back. The thread starts last, once the socket listens and port_ is set.
    TricklingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), length), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        EXPECT_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length), 0);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listener down wakes an accept that no client ever reached, so the join can
    // return. The descriptor is closed only after the join, because Serve may still be using it.
    ~TricklingServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    // The whole response has gone out.
    bool Finished() const { return finished_; }
    HttpAddress Address() const { return *ParseHttpAddress("http://127.0.0.1:" + std::to_string(port_) + "/"); }

private:
    void Serve() {
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        ReadRequest(client);  // closing with it unread would reset the connection
        bool sent = Send(client, "HTTP/1.1 200 OK\r\n");
        for (int i = 0; sent && i < kHeaderLines; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sent = Send(client, "X-Line-" + std::to_string(i) + ": x\r\n");
        }
        // The flag is set only when the last piece was sent too. A client that hangs up earlier
        // makes a Send fail, which ends the loop and leaves it false.
        if (sent) finished_ = Send(client, "Content-Length: 2\r\nConnection: close\r\n\r\nok");
        close(client);
    }
    static void ReadRequest(int socket) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }
    static bool Send(int socket, const std::string& text) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and end the test process. A short write counts as failure.
        return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> finished_ = false;
    std::thread thread_;
};

TEST(FetchHttp, TheTotalTimeBoundsTricklingHeadersToo) {
    HttpLimits limits;
    limits.readTimeout = std::chrono::milliseconds(1000);  // every line arrives well inside it

    limits.totalTime = std::chrono::milliseconds(5000);
    {
        TricklingServer server;
        FetchResult whole = FetchHttp(server.Address(), limits);
        EXPECT_TRUE(whole.ok) << whole.error;
        EXPECT_EQ(whole.body, "ok");
    }
    // 150 ms runs out after about seven header lines, although no single read comes near its 1000
    // ms timeout.
    limits.totalTime = std::chrono::milliseconds(150);
    {
        TricklingServer server;
        FetchResult cut = FetchHttp(server.Address(), limits);
        // Asked as soon as the fetch returns, while the server would still be trickling; asking
        // later could find the answer complete.
        EXPECT_FALSE(server.Finished()) << "the fetch waited for the whole trickle";
        EXPECT_FALSE(cut.ok);
        EXPECT_TRUE(cut.body.empty());
        EXPECT_EQ(cut.error, "download took too long");
    }
}

}  // namespace
}  // namespace kp
