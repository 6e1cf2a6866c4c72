#pragma once

#include <cstdint>
#include <optional>

namespace tarvona::host {

// The camera's frame rate over windows of at least one second. The first
// delivered frame opens a window; the first frame with an image at least 1 s
// later closes it and opens the next, counted as its first frame.
class FrameRateWindow {
public:
    // Counts one delivered frame at monotonic time now (seconds). Returns the
    // rate of the window it closes: (frames in the window − 1) ÷ elapsed seconds.
    std::optional<double> deliver(double now, bool hasImage);

private:
    std::optional<double> _start;
    std::int64_t _count = 0;
};

}  // namespace tarvona::host
