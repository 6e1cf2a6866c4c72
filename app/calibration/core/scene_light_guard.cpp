/*
 * Judges whether a laser spot could come from the shown picture by looking at how the pixels
 * around it changed over the recent reference frames. add keeps a short sliding window of frames
 * of one size, fresh decides whether that window is recent and long enough, and count measures
 * each nearby pixel's colour ranges over it. allows combines these with the spot's own colour.
 * Frame times must come from now(), since allows compares them with it.
 */
#include "app/calibration/core/scene_light_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvona {

namespace {

// Not owned: whoever installs a guard must keep it alive until another pointer or nullptr is set.
SceneLightGuard* installedGuard = nullptr;

}  // namespace

SceneLightGuard& SceneLightGuard::instance() {
    if (installedGuard) return *installedGuard;
    static SceneLightGuard guard;
    return guard;
}

void SceneLightGuard::setInstance(SceneLightGuard* guard) { installedGuard = guard; }

// _start reads the member _clock, not the moved-from parameter, and so depends on _clock being
// declared before it.
SceneLightGuard::SceneLightGuard(Clock clock) : _clock(std::move(clock)), _start(_clock()) {}

std::int64_t SceneLightGuard::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(_clock() - _start).count();
}

void SceneLightGuard::add(std::shared_ptr<const std::vector<std::uint8_t>> pixels, int width, int height,
                          std::int64_t time) {
    // The sign tests come first, so the casts to size_t never see a negative size.
    if (!pixels || width <= 0 || height <= 0 ||
        pixels->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        clear();
        return;
    }
    // count applies one pixel offset to all frames, so they must all share one size.
    if (width != _frameWidth || height != _frameHeight) clear();
    _frameWidth = width;
    _frameHeight = height;
    // Added before the old frames are dropped: the new frame never meets the drop condition, so
    // the loop stops there at the latest and the deque is not emptied.
    _frames.push_back({std::move(pixels), time});
    while (_frames.front().time < time - windowMs) _frames.pop_front();
}

bool SceneLightGuard::fresh(std::int64_t nowMs) const {
    // Frames at 1000, 1100 and 1170 span 170 ms and stay fresh up to 1370. The size test comes
    // first because back() and front() need a frame.
    return _frames.size() >= minimumFrames && nowMs - _frames.back().time <= maximumAgeMs &&
           _frames.back().time - _frames.front().time >= minimumSpanMs;
}

SceneLightGuard::Counts SceneLightGuard::count(int px, int py) const {
    Counts counts;
    // A 5 × 5 window cut at the picture's edges, so a corner has only 9 pixels.
    const int top = std::max(py - 2, 0), bottom = std::min(py + 2, _frameHeight - 1);
    const int left = std::max(px - 2, 0), right = std::min(px + 2, _frameWidth - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const std::size_t offset = (static_cast<std::size_t>(row) * _frameWidth + column) * 4;
            int minR = 255, maxR = 0, minG = 255, maxG = 0, minB = 255, maxB = 0;
            int minD = 255, maxD = -255;
            for (const SceneReferenceFrame& frame : _frames) {
                const std::uint8_t* pixel = frame.pixels->data() + offset;
                const int r = pixel[0], g = pixel[1], b = pixel[2], d = r - g;
                minR = std::min(minR, r), maxR = std::max(maxR, r);
                minG = std::min(minG, g), maxG = std::max(maxG, g);
                minB = std::min(minB, b), maxB = std::max(maxB, b);
                minD = std::min(minD, d), maxD = std::max(maxD, d);
            }
            const int rRange = maxR - minR, gRange = maxG - minG, bRange = maxB - minB, dRange = maxD - minD;
            // The range of red minus green tells a red change from a change of brightness: grey 50
            // turning to grey 200 moves red by 150 but the difference by 0, so it counts as white
            // only. Every red pixel is also a subtleRed one.
            if (rRange > 30 && dRange > 18) ++counts.red;
            if (rRange > 20 && dRange > 8) ++counts.subtleRed;
            if (rRange > 30 && gRange > 30 && bRange > 30 && maxR > 180 && maxG > 180 && maxB > 180) ++counts.white;
        }
    }
    return counts;
}

bool SceneLightGuard::allows(double x, double y, bool automaticModel, SpotColour spot, int redPixelLimit) {
    _lastStatistics = Json::object();
    const std::int64_t nowMs = now();
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1 || y < 0 || y > 1) return false;
    if (!fresh(nowMs)) {
        _lastReason = "Brak aktualnego obrazu odniesienia";
        // Without a usable reference only hits of the automatic model pass.
        return automaticModel;
    }
    // x = 1 gives the column _frameWidth, one past the last, hence the clamp.
    const int px = std::clamp(static_cast<int>(std::floor(x * _frameWidth)), 0, _frameWidth - 1);
    const int py = std::clamp(static_cast<int>(std::floor(y * _frameHeight)), 0, _frameHeight - 1);
    const Counts counts = count(px, py);
    _lastStatistics = {{"redPixels", counts.red},
                       {"subtleRedPixels", counts.subtleRed},
                       {"whitePixels", counts.white},
                       {"referenceFrames", _frames.size()},
                       {"referenceAgeMs", nowMs - _frames.back().time}};

    // Host values are not trusted to be 0..255: compare them without overflow.
    if (spot.red && spot.green && spot.blue &&
        std::int64_t{*spot.red} <= std::int64_t{std::max(*spot.green, *spot.blue)} + 4 &&
        std::llabs(std::int64_t{*spot.green} - *spot.blue) <= 12 && counts.white >= 3) {
        _lastReason = "Odrzucono jasny błysk wyświetlanej sceny";
        return false;
    }
    // Because red pixels are subtleRed too and the limit below is at least 3, redPixelLimit never
    // decides a hit of the automatic model.
    if (automaticModel && counts.subtleRed >= 3) {
        _lastReason = "Odrzucono ruchomy czerwony detal wyświetlanej sceny";
        return false;
    }
    // 25 is the whole window; a higher limit could never be reached and would switch the test off.
    if (counts.red < std::clamp(redPixelLimit, 3, 25)) {
        _lastReason.clear();
        return true;
    }
    _lastReason = "Odrzucono czerwony błysk wyświetlanej sceny";
    return false;
}

}  // namespace tarvona
