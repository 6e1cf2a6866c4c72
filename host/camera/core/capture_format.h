#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/camera/core/captured_frame.h"

namespace tarvona::host {

// A frame duration as a fraction of a second (numerator / denominator), the
// way cameras state their intervals. A zero denominator is not finite.
struct FrameDuration {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    double seconds() const;
    bool isFinite() const { return denominator != 0; }
    bool operator==(const FrameDuration&) const = default;
};

// The frame durations one format supports, from the shortest to the longest.
struct FrameRateRange {
    FrameDuration minDuration;
    FrameDuration maxDuration;
};

// One capture format of a camera: pixel layout, size and rate ranges.
struct CaptureFormat {
    PixelFormat pixelFormat = PixelFormat::mjpeg;
    std::uint32_t code = 0;  // the backend's own code of the layout (a V4L2 fourcc)
    int width = 0;
    int height = 0;
    std::vector<FrameRateRange> ranges;
};

// The highest rate of a format: each range's top rate rounded half away from
// zero, the largest of them; 0 without ranges.
std::int64_t highestRate(const CaptureFormat& format);

// A format as the camera list shows it.
struct ListedFormat {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t maxFps = 0;
    std::string label;  // "1280x720 @ 30 fps"
    bool operator==(const ListedFormat&) const = default;
};

// rate × 1,000,000 − |height − 720| × 1,000 − |width − 1,280|, less 500,000 below
// 480 rows: high rates first, then sizes near 1280 × 720.
std::int64_t smoothnessScore(const ListedFormat& format);

// The formats of one camera for the list: sizes and rates below 1 skipped, the
// first of each width × height @ rate kept, sorted by smoothnessScore, highest
// first, equal scores in the camera's order.
std::vector<ListedFormat> listedFormats(const std::vector<CaptureFormat>& formats);

// The frame duration for a requested rate when the range admits it: the rate
// and the range's durations must be positive and finite, the longest duration
// no shorter than the shortest, and the rate within 0.1 of the range's rates.
// The duration is 1 / rate clamped into the range.
std::optional<FrameDuration> admittedDuration(const FrameRateRange& range, std::int64_t fps);

// The first format, in the camera's order, of exactly width × height whose
// first admitting range takes fps, with its frame duration.
struct CaptureChoice {
    std::size_t formatIndex = 0;
    FrameDuration duration;
};
std::optional<CaptureChoice> chooseCaptureFormat(const std::vector<CaptureFormat>& formats, std::int64_t width,
                                                 std::int64_t height, std::int64_t fps);

// The rate a duration gives, rounded half away from zero; 0 when the duration
// is not positive and finite.
std::int64_t rateOfDuration(const FrameDuration& duration);

}  // namespace tarvona::host
