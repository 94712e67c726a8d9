// services: test double of the picture download; requests wait until the test completes them.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PictureDownloader.h"

namespace kp {

class RecordingPictureDownloader final : public PictureDownloader {
public:
    void Download(const std::string& url, Done done) override;
    // Every address asked for, in order.
    const std::vector<std::string>& Requests() const;
    std::size_t PendingCount() const;
    // Runs the oldest pending completion with picture; false when none is pending.
    bool CompleteNext(std::optional<Picture> picture);

private:
    std::vector<std::string> requests_;
    std::deque<Done> pending_;
};

}  // namespace kp
