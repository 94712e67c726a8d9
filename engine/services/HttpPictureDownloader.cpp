/*
 * Parses the address on the calling thread, then fetches and decodes on the worker. Both outcomes,
 * a refused address included, come back through the main-thread queue, so done never runs inside
 * Download(). The worker closure carries its own copies of the queue, limits and address and does
 * not touch the object's members.
 */
#include "engine/services/HttpPictureDownloader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/PngDecoder.h"

namespace kp {

HttpPictureDownloader::HttpPictureDownloader(MainThreadQueuePtr queue, HttpLimits limits)
    : queue_(std::move(queue)), limits_(limits), alive_(std::make_shared<bool>(true)) {}

HttpPictureDownloader::~HttpPictureDownloader() = default;

void HttpPictureDownloader::Download(const std::string& url, Done done) {
    // Held weakly: a strong copy in the queued closure would keep the flag alive, and expired()
    // could then never report that the downloader is gone.
    std::weak_ptr<bool> alive = alive_;
    auto address = ParseHttpAddress(url);
    if (!address) {
        queue_->Post([alive, url, done = std::move(done)] {
            if (alive.expired()) return;
            Debug::Log("picture download: refused address \"" + url + "\"");
            done(std::nullopt);
        });
        return;
    }
    worker_.Post([queue = queue_, limits = limits_, alive, url, address = *address, done = std::move(done)]() mutable {
        FetchResult fetched = FetchHttp(address, limits);
        std::optional<Picture> picture;
        std::string error = fetched.error;
        if (fetched.ok) {
            picture = DecodePng(fetched.body);
            if (!picture) error = "not a PNG picture of at most " + std::to_string(kMaxPictureSide) + " pixels a side";
        }
        queue->Post([alive, url, error, picture = std::move(picture), done = std::move(done)]() mutable {
            if (alive.expired()) return;
            if (!picture) Debug::Log("picture download: " + url + ": " + error);
            done(std::move(picture));
        });
    });
}

}  // namespace kp
