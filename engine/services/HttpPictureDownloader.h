// services: picture download over HTTP(S) on a worker thread, PNG only, bounded in size and time.
#pragma once
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/BackgroundWorker.h"
#include "engine/services/HttpFetch.h"
#include "engine/services/PictureDownloader.h"

namespace kp {

class HttpPictureDownloader final : public PictureDownloader {
public:
    explicit HttpPictureDownloader(MainThreadQueuePtr queue, HttpLimits limits = {});
    ~HttpPictureDownloader() override;
    // A completion drained after this downloader is gone is dropped.
    void Download(const std::string& url, Done done) override;

private:
    MainThreadQueuePtr queue_;
    HttpLimits limits_;
    std::shared_ptr<bool> alive_;
    BackgroundWorker worker_;  // last: joined before the members above go
};

}  // namespace kp
