// services: bounded reads of a whole resource over HTTP(S) or from a local file; worker threads only.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kp {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds readTimeout{2000};
    // Bounds the whole exchange, headers and body, so a server trickling bytes cannot hold the worker.
    std::chrono::milliseconds totalTime{4000};
    std::size_t maxBytes = std::size_t{4} << 20;
};

struct HttpAddress {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    std::string target;  // path and query, starting with '/'
    std::string SchemeHostPort() const;
};

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
};

// scheme://host[:port][/target] with a plain host name or address (no user part) and
// printable characters only; https only when the HTTP library was built with TLS.
std::optional<HttpAddress> ParseHttpAddress(std::string_view url);
bool HttpsSupported();

// Anything but a 200 answer within the limits is a failure.
FetchResult FetchHttp(const HttpAddress& address, const HttpLimits& limits);
// Regular files only (a FIFO or a device is refused without blocking), read within totalTime.
FetchResult ReadFileLimited(const std::string& path, std::size_t maxBytes,
                            std::chrono::milliseconds totalTime = std::chrono::seconds(2));

}  // namespace kp
