#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/camera/core/replay_frame_source.h"

namespace tarvona::host {

// A folder of camera frames named "%04d.png" (the layout of a diagnostics
// recording), replayed as BGRA frames in number order. The first picture sets
// the size; a picture that does not decode to that size ends the replay there.
class RecordedFrames {
public:
    // None when the folder holds no readable numbered picture.
    static std::optional<RecordedFrames> open(const std::string& folder);

    int width() const { return _width; }
    int height() const { return _height; }
    std::size_t count() const { return _files.size(); }

    // Decodes the frame at a 0-based index; none past the end or on a bad picture.
    std::optional<CapturedFrame> frame(std::uint64_t index) const;
    // A replay source over these frames.
    std::unique_ptr<ReplayFrameSource> source(std::int64_t fps, ReplayFrameSource::Pacing pacing) const;

private:
    std::vector<std::string> _files;
    int _width = 0;
    int _height = 0;
};

}  // namespace tarvona::host
