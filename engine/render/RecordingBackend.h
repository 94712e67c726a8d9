#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace kp {

// A backend that keeps what it was given (tests, the headless runner). It keeps the last
// `keep` frames so that a long run does not grow without end.
class RecordingBackend : public DrawBackend {
public:
    struct Frame {
        std::vector<DrawItem> items;
        Color clear;
    };
    explicit RecordingBackend(std::size_t keep = 64) : keep_(keep == 0 ? 1 : keep) {}

    void Draw(const DrawList& list, Color clear) override;

    const std::deque<Frame>& frames() const { return frames_; }
    // Frames received since construction or Clear, kept or not.
    std::size_t received() const { return received_; }
    // The newest frame; an empty one before the first draw.
    const Frame& last() const;
    // Items of the newest frame whose source path is `path`, in drawing order.
    std::vector<const DrawItem*> Find(const std::string& path) const;
    // The first such item, or null.
    const DrawItem* FindFirst(const std::string& path) const;
    // Position of the first item from `path` in the newest frame's drawing order; -1 if none.
    int IndexOf(const std::string& path) const;
    void Clear();

private:
    std::size_t keep_;
    std::size_t received_ = 0;
    std::deque<Frame> frames_;
};

}  // namespace kp
