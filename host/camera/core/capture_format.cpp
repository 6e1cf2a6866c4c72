/*
 * Works on exact frame durations when choosing a format and on rounded whole rates when listing
 * them. listedFormats filters, merges and ranks the entries to show, while chooseCaptureFormat
 * walks the camera's own order and lets admittedDuration decide whether a range takes the wanted
 * rate.
 */
#include "host/camera/core/capture_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/checked_convert.h"

namespace tarvona::host {

double FrameDuration::seconds() const {
    // 0/0 becomes NaN and any other zero denominator a signed infinity, so the isfinite checks in
    // this code refuse both.
    if (denominator == 0) return numerator == 0 ? std::nan("") : (numerator > 0 ? HUGE_VAL : -HUGE_VAL);
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

std::int64_t rateOfDuration(const FrameDuration& duration) {
    const double seconds = duration.seconds();
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    // 1001/30000 s is 29.97 per second and gives 30.
    return checkedRound<std::int64_t>(1.0 / seconds).value_or(0);
}

std::int64_t highestRate(const CaptureFormat& format) {
    std::int64_t best = 0;
    for (const FrameRateRange& range : format.ranges) best = std::max(best, rateOfDuration(range.minDuration));
    return best;
}

std::int64_t smoothnessScore(const ListedFormat& format) {
    // One extra frame per second outweighs 999 rows of height difference. At 30 fps, 1280x720
    // scores 30,000,000 and 1920x1080 scores 29,639,360.
    return format.maxFps * 1'000'000 - std::llabs(format.height - 720) * 1'000 - std::llabs(format.width - 1'280) -
           (format.height < 480 ? 500'000 : 0);
}

std::vector<ListedFormat> listedFormats(const std::vector<CaptureFormat>& formats) {
    std::vector<ListedFormat> listed;
    std::set<std::string> seen;
    for (const CaptureFormat& format : formats) {
        const std::int64_t rate = highestRate(format);
        if (format.width < 1 || format.height < 1 || rate < 1) continue;
        const std::string size = std::to_string(format.width) + "x" + std::to_string(format.height);
        // The key holds the rounded rate and no pixel layout, so 29.97 and 30 fps of one size
        // merge, as do two layouts of the same size and rate.
        if (!seen.insert(size + "@" + std::to_string(rate)).second) continue;
        listed.push_back({format.width, format.height, rate, size + " @ " + std::to_string(rate) + " fps"});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const ListedFormat& a, const ListedFormat& b) {
        return smoothnessScore(a) > smoothnessScore(b);
    });
    return listed;
}

std::optional<FrameDuration> admittedDuration(const FrameRateRange& range, std::int64_t fps) {
    const double shortest = range.minDuration.seconds();
    const double longest = range.maxDuration.seconds();
    if (fps <= 0 || !std::isfinite(shortest) || !std::isfinite(longest) || shortest <= 0 || longest < shortest) {
        return std::nullopt;
    }
    const double rate = static_cast<double>(fps);
    // The tolerance lets a rounded rate find its range again: 30 is accepted where the top is
    // 29.97. The wanted 1/30 s is then shorter than the range allows, so its own 1001/30000 is
    // returned.
    if (rate < 1.0 / longest - 0.1 || rate > 1.0 / shortest + 0.1) return std::nullopt;
    const double wanted = 1.0 / rate;
    if (wanted < shortest) return range.minDuration;
    if (wanted > longest) return range.maxDuration;
    return FrameDuration{1, fps};
}

std::optional<CaptureChoice> chooseCaptureFormat(const std::vector<CaptureFormat>& formats, std::int64_t width,
                                                 std::int64_t height, std::int64_t fps) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // A format of the right size whose ranges all refuse does not end the search; a later
        // entry of that size may still take the rate.
        if (formats[i].width != width || formats[i].height != height) continue;
        for (const FrameRateRange& range : formats[i].ranges) {
            if (auto duration = admittedDuration(range, fps)) return CaptureChoice{i, *duration};
        }
    }
    return std::nullopt;
}

}  // namespace tarvona::host
