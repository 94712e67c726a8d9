/*
 * Queues completions first in, first out, while the list of requested addresses keeps its entries
 * after they complete.
 */
#include "engine/services/RecordingPictureDownloader.h"

namespace kp {

void RecordingPictureDownloader::Download(const std::string& url, Done done) {
    requests_.push_back(url);
    pending_.push_back(std::move(done));
}

const std::vector<std::string>& RecordingPictureDownloader::Requests() const { return requests_; }
std::size_t RecordingPictureDownloader::PendingCount() const { return pending_.size(); }

bool RecordingPictureDownloader::CompleteNext(std::optional<Picture> picture) {
    if (pending_.empty()) return false;
    // Taken off the queue before it runs, so a completion may itself call Download() or
    // CompleteNext().
    Done done = std::move(pending_.front());
    pending_.pop_front();
    if (done) done(std::move(picture));
    return true;
}

}  // namespace kp
