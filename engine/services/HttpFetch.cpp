/*
 * Fetches the contents of an http or https address or of a regular file, within limits of size and
 * time, and describes a failure as text in the result. ParseHttpAddress comes first for an
 * address; FetchHttp then checks status and declared length when the headers arrive and counts the
 * body as it comes in. A watchdog thread ends exchanges that the client's own timeouts would let
 * run on. Both readers empty the body on failure, so partial contents are never returned.
 */
#include "engine/services/HttpFetch.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kp {

namespace {

struct SchemeDefault {
    std::string_view scheme;
    int port;
};
constexpr std::array<SchemeDefault, 2> kSchemes = {{{"http", 80}, {"https", 443}}};

// Leaves out '@' and square brackets, so addresses with a user name or an IPv6 literal are
// refused.
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsPrintable(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars stops at the first character it cannot use: "80a" yields 80, and only the
    // comparison of `end` refuses it.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// The client takes whole seconds and the remaining microseconds separately: 1500 ms becomes 1 and
// 500000.
template <typename Duration>
void SplitSeconds(Duration d, time_t& seconds, time_t& micros) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    seconds = static_cast<time_t>(us / 1000000);
    micros = static_cast<time_t>(us % 1000000);
}

// Read timeouts bound each wait, not the exchange: a server trickling header lines would hold
// the worker (and the app's exit, which joins it) for ever. Past the deadline this shuts the
// socket, and keeps doing so, since the first try may come while the client is still connecting.
class Watchdog {
public:
    // The thread uses the client while the request runs on the calling thread, so the client must
    // outlive this object.
    Watchdog(httplib::Client& client, std::chrono::steady_clock::time_point deadline)
        : thread_([this, &client, deadline] { Watch(client, deadline); }) {}

    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the thread cannot miss it between testing done_ and going to
            // sleep.
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Only meaningful once the request has returned.
    bool Fired() {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    void Watch(httplib::Client& client, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        // True means that the destructor set done_ before the deadline, so the socket is left
        // alone.
        if (wake_.wait_until(lock, deadline, [this] { return done_; })) return;
        fired_ = true;
        do {
            client.stop();
        } while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }));
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace

std::string HttpAddress::SchemeHostPort() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool HttpsSupported() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

std::optional<HttpAddress> ParseHttpAddress(std::string_view url) {
    // Refusing spaces, control characters and non-ASCII bytes up front keeps line breaks out of
    // the request line and the Host header.
    if (!std::all_of(url.begin(), url.end(), IsPrintable)) return std::nullopt;
    HttpAddress address;
    for (const auto& known : kSchemes) {
        std::string prefix = std::string(known.scheme) + "://";
        if (url.starts_with(prefix)) {
            address.scheme = known.scheme;
            address.port = known.port;
            url.remove_prefix(prefix.size());
            break;
        }
    }
    if (address.scheme.empty() || (address.scheme == "https" && !HttpsSupported())) return std::nullopt;
    // `localhost:8080/a?b=1` splits into host localhost, port 8080 and target /a?b=1. Without a
    // slash the whole rest is the authority and the target is "/".
    std::size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    address.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    std::size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
    address.host = host;
    if (colon != std::string_view::npos) {
        // A colon demands a valid port: `localhost:` is refused and does not fall back to the
        // scheme's default.
        auto port = ParsePort(authority.substr(colon + 1));
        if (!port) return std::nullopt;
        address.port = *port;
    }
    return address;
}

FetchResult FetchHttp(const HttpAddress& address, const HttpLimits& limits) {
    httplib::Client client(address.SchemeHostPort());
    time_t seconds = 0;
    time_t micros = 0;
    SplitSeconds(limits.connectTimeout, seconds, micros);
    client.set_connection_timeout(seconds, micros);
    SplitSeconds(limits.readTimeout, seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    // A redirect thus ends as an HTTP status error and cannot lead to an address that
    // ParseHttpAddress has not checked.
    client.set_follow_location(false);
    client.set_keep_alive(false);

    FetchResult result;
    int status = 0;
    // Counted from before the connection is made, so connecting uses up part of the total time.
    auto deadline = std::chrono::steady_clock::now() + limits.totalTime;
    // Returning false makes the client abandon the request; the reason is stored first because the
    // client knows only that it was cancelled.
    auto onHeaders = [&](const httplib::Response& response) {
        status = response.status;
        if (status != 200) {
            result.error = "HTTP status " + std::to_string(status);
            return false;
        }
        std::size_t declared = 0;
        const std::string length = response.get_header_value("Content-Length");
        auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
        // Saves downloading a body that declares itself too large. A missing or unreadable length
        // passes here, and the count in onBody still applies.
        if (error == std::errc{} && end == length.data() + length.size() && declared > limits.maxBytes) {
            result.error = "body of " + length + " bytes is over the limit";
            return false;
        }
        return true;
    };
    auto onBody = [&](const char* data, std::size_t size) {
        // Tested before appending, so the buffer never grows past maxBytes; a body of exactly that
        // size passes.
        if (result.body.size() + size > limits.maxBytes) {
            result.error = "body over the limit of " + std::to_string(limits.maxBytes) + " bytes";
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            result.error = "download took too long";
            return false;
        }
        result.body.append(data, size);
        return true;
    };
    // The inner scope ends the watchdog with the request: its thread is joined before the code
    // below goes on. A reason given by one of the handlers takes precedence over the watchdog's.
    httplib::Result response = [&] {
        Watchdog watchdog(client, deadline);
        httplib::Result r = client.Get(address.target, onHeaders, onBody);
        if (watchdog.Fired() && result.error.empty()) result.error = "download took too long";
        return r;
    }();
    if (!response || status != 200 || !result.error.empty()) {
        // The client's own error text is used only when neither a handler nor the watchdog has
        // stored a reason.
        if (result.error.empty()) result.error = "request failed: " + httplib::to_string(response.error());
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

FetchResult ReadFileLimited(const std::string& path, std::size_t maxBytes, std::chrono::milliseconds totalTime) {
    FetchResult result;
    const auto deadline = std::chrono::steady_clock::now() + totalTime;
    // Non-blocking, so that naming a FIFO or a device cannot hang the worker in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = "cannot open " + path;
        return result;
    }
    struct stat info {};
    // Asked of the open descriptor and not of the path, so the file tested is the very one that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.error = path + " is not a regular file";
        return result;
    }
    std::array<char, 16384> chunk{};
    for (;;) {
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        // End of file is tested before the deadline, so a file read to its end succeeds even if
        // time has just run out.
        if (count == 0) break;
        // A signal interrupted the read before it delivered data; this is no failure, so it is
        // tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 || std::chrono::steady_clock::now() > deadline) {
            result.error = count < 0 ? "cannot read " + path : "reading " + path + " took too long";
            break;
        }
        // A file of exactly maxBytes passes. Counting what was read, not the size from fstat, also
        // covers a file that grows meanwhile.
        if (result.body.size() + static_cast<std::size_t>(count) > maxBytes) {
            result.error = path + " is over the limit of " + std::to_string(maxBytes) + " bytes";
            break;
        }
        result.body.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    // Errors inside the loop only break out of it, so the descriptor is closed in one place before
    // this test.
    if (!result.error.empty()) {
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace kp
