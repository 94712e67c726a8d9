#include "engine/services/HttpPictureDownloader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/services/PngDecoder.h"
#include "engine/services/RecordingPictureDownloader.h"
#include "tests/engine/services/LoopbackServer.h"

namespace kp {
namespace {

using test::DrainUntil;
using test::LoopbackServer;

// Encodes in two passes: with a null buffer libpng only reports the size needed, and the second
// call writes into a string of that size. The final resize trims it to the bytes really written. A
// row stride of 0 means tightly packed rows.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    // libpng requires the structure to start zeroed, its opaque pointer included.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// Six RGBA pixels for a 3 by 2 picture, 24 bytes. The alphas run 255, 128, 0, 4, 253, 6, and the
// fully transparent pixel keeps its blue, so a decoder that premultiplies or drops alpha would not
// match.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 255, 0,   255, 0,   128, 0, 0, 255, 0,
                                           1,   2, 3, 4,   250, 251, 252, 253, 9, 8, 7,   6};

class HttpPictureDownloaderTest : public ::testing::Test {
protected:
    HttpPictureDownloaderTest() {
        auto serve = [](std::string body) {
            // The handler keeps its own copy of the body, because it runs long after the
            // constructor's strings are gone.
            return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "image/png"); };
        };
        server.Http().Get("/small.png", serve(EncodePng(3, 2, kPixels)));
        server.Http().Get("/too_wide.png", serve(EncodePng(kMaxPictureSide + 1, 1,
                                                           std::vector<std::uint8_t>((kMaxPictureSide + 1) * 4))));
        server.Http().Get("/garbage.png", serve("\x89PNG definitely not a picture"));
        // One byte over the limit, with a Content-Length that announces it. The chunked route
        // below announces no length, so there the limit has to act on the bytes as they arrive.
        server.Http().Get("/oversize.png", serve(std::string(kLimit + 1, 'x')));
        server.Http().Get("/oversize_chunked.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("image/png", [](std::size_t, httplib::DataSink& sink) {
                std::string chunk(4096, 'x');
                return sink.write(chunk.data(), chunk.size());  // endless, stopped by the client
            });
        });
        server.Http().Get("/slow.png",
                          [this](const httplib::Request&, httplib::Response&) { server.HoldUntilReleased(); });
        server.Start();
        limits.connectTimeout = std::chrono::milliseconds(500);
        limits.readTimeout = std::chrono::milliseconds(300);
        limits.maxBytes = kLimit;
    }

    // The outer optional tells whether the completion ran at all, the inner one whether it brought
    // a picture. A failed download is therefore a set outer value holding nullopt, while a timeout
    // leaves the outer one empty.
    std::optional<std::optional<Picture>> Download(PictureDownloader& downloader, const std::string& url) {
        std::optional<std::optional<Picture>> result;
        downloader.Download(url, [&](std::optional<Picture> picture) { result = std::move(picture); });
        // The callback must wait for a drain, so nothing may have arrived yet when Download
        // returns.
        EXPECT_FALSE(result.has_value()) << "completed inside Download";
        DrainUntil(*queue, [&] { return result.has_value(); });
        return result;
    }

    static constexpr std::size_t kLimit = 64 * 1024;
    MainThreadQueuePtr queue = std::make_shared<MainThreadQueue>();
    LoopbackServer server;
    HttpLimits limits;
};

TEST_F(HttpPictureDownloaderTest, DecodesAPngIntoRgba) {
    HttpPictureDownloader downloader(queue, limits);
    auto result = Download(downloader, server.Url("/small.png"));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->width, 3);
    EXPECT_EQ((*result)->height, 2);
    EXPECT_EQ((*result)->rgba, kPixels);
}

TEST_F(HttpPictureDownloaderTest, FailedOversizeSlowOrUndecodableDownloadsGiveNothing) {
    // One downloader serves the whole list, so a failed download must also leave it able to
    // complete the next one.
    HttpPictureDownloader downloader(queue, limits);
    const std::string urls[] = {
        server.Url("/missing.png"),
        server.Url("/garbage.png"),
        server.Url("/too_wide.png"),
        server.Url("/oversize.png"),
        server.Url("/oversize_chunked.png"),
        server.Url("/slow.png"),
        "file:///etc/hostname",
        "ftp://127.0.0.1/x.png",
        "not an address",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto result = Download(downloader, url);
        ASSERT_TRUE(result.has_value()) << "no completion";
        // Failure is still reported: the completion has to come, only without a picture.
        EXPECT_FALSE(result->has_value());
    }
}

TEST_F(HttpPictureDownloaderTest, DestroyingTheDownloaderMidDownloadDropsTheCompletion) {
    bool called = false;
    {
        HttpPictureDownloader downloader(queue, limits);
        downloader.Download(server.Url("/slow.png"), [&](std::optional<Picture>) { called = true; });
        // Gives the request time to get under way; 20 ms is well below the 300 ms read timeout, so
        // the download is still pending when the scope ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Runs whatever was queued, so a completion that outlived the downloader would show here.
    queue->Drain();
    EXPECT_FALSE(called);
}

TEST(RecordingPictureDownloader, CompletesRequestsInOrderWhenTold) {
    RecordingPictureDownloader downloader;
    std::vector<int> widths;
    downloader.Download("http://a/1.png", [&](std::optional<Picture> p) { widths.push_back(p ? p->width : -1); });
    downloader.Download("http://a/2.png", [&](std::optional<Picture> p) { widths.push_back(p ? p->width : -1); });
    // Each CompleteNext answers the oldest open request: the first gets width 2, the second no
    // picture and so -1. The third call finds nothing open and returns false, while Requests()
    // still lists both addresses.
    EXPECT_TRUE(downloader.CompleteNext(Picture{2, 1, std::vector<std::uint8_t>(8)}));
    EXPECT_TRUE(downloader.CompleteNext(std::nullopt));
    EXPECT_FALSE(downloader.CompleteNext(std::nullopt));
    EXPECT_EQ(widths, (std::vector<int>{2, -1}));
    EXPECT_EQ(downloader.Requests(), (std::vector<std::string>{"http://a/1.png", "http://a/2.png"}));
}

}  // namespace
}  // namespace kp
