#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/function_ref.h"
#include "host/detection/core/laser_spot.h"

namespace tarvona {

// What one detect call looks for. The bridge passes its settings; the local
// detector passes fixed values and its evidence map.
struct LaserSpotSearch {
    int redMinimum = 0;               // least red byte of a red pixel
    int dominanceMinimum = 0;         // least red - max(green, blue) of a red pixel
    int minArea = 0;                  // accepted component sizes, both ends included
    int maxArea = 0;
    int brightRiseMinimum = 0;        // least red rise of a bright pixel on a bright background
    int brightChromaRiseMinimum = 0;  // least chroma rise of a bright pixel on a bright background
    // One byte per pixel (0 none, 1..255 strength) in pixel-index order. A map of
    // exactly width * height entries puts the call in evidence mode; a map of any
    // other length is treated as absent (it belongs to another frame size).
    std::span<const std::uint8_t> stationEvidence;
    // One positive weight per pixel in pixel-index order that weights the
    // spot's centre in place of each pixel's redness, read at the spot's own
    // pixels only (a frame whose chroma the camera halved keeps redness in coarse
    // blocks but brightness sharp). A map of any other length is treated as absent.
    std::span<const float> centreWeights;
    bool relativeEvidence = false;  // true skips the learned-background tests
    int minimumNeutralArea = 0;     // smaller, not clearly red components are noise
    int minimumSignalArea = 0;      // smaller components must be strongly red...
    int strongRedDominance = 0;     // ...with at least this mean dominance
    // Called for every component that passes size, shape, fill and strength.
    std::optional<FunctionRef<void(const LaserSpot&)>> observeComponent;
    // Whether the pixel at normalised camera point (x, y) lies in the projection area.
    FunctionRef<bool(double, double)> inside;
};

// Finds at most one red laser spot: pixels whose red rose since the previous
// frame (after removing the frame's global colour drift), inside the projection
// area, joined into 8-connected components, filtered by size, shape, fill,
// redness, learned noise, bright flicker and moving objects. With an evidence
// map the seeds come from the map instead.
//
// Not thread safe: one owner calls it from one queue. After the first frame of
// a size it allocates nothing.
class LaserSpotTracker {
public:
    // The outcome words of a call, as the diagnostics report them.
    static constexpr std::string_view start = "start";
    static constexpr std::string_view noCandidate = "noCandidate";
    static constexpr std::string_view firstFrame = "firstFrame";
    static constexpr std::string_view globalChange = "globalChange";
    static constexpr std::string_view shapeOrArea = "shapeOrArea";
    static constexpr std::string_view weakRedGrowth = "weakRedGrowth";
    static constexpr std::string_view learnedBackgroundNoise = "learnedBackgroundNoise";
    static constexpr std::string_view neutralModelNoise = "neutralModelNoise";
    static constexpr std::string_view tinyBrightFlicker = "tinyBrightFlicker";
    static constexpr std::string_view movingObject = "movingObject";
    static constexpr std::string_view multipleSpots = "multipleSpots";
    static constexpr std::string_view candidate = "candidate";

    // The spot of this frame, or nothing; the outcome is in lastReason(). A frame
    // that is not readable (BgraFrame::isReadable) is not looked at and changes
    // nothing, so it leaves no outcome word.
    std::optional<LaserSpot> detect(const BgraFrame& frame, const LaserSpotSearch& search);

    // Forgets the previous frame: the next call starts a new background.
    void forget();

    std::string_view lastReason() const { return _lastReason; }
    // Pixels anywhere whose red rise after the global shift was at least 28.
    int brightPixels() const { return _brightPixels; }
    // Seeds that were candidate pixels; in evidence mode the non-zero evidence pixels.
    int redPixels() const { return _redPixels; }
    // Seeds that were bright or saturated but not red.
    int relativePixels() const { return _relativePixels; }
    // The largest component before any test.
    int largestArea() const { return _largestArea; }
    // Median red, green and blue change against the previous frame.
    const std::array<int, 3>& globalColorShift() const { return _globalColorShift; }

private:
    struct Component;

    bool prepareBackground(int width, int height, bool evidenceMode);
    std::array<int, 3> measureShift(const BgraFrame& frame);
    void seedFromEvidence(std::span<const std::uint8_t> evidence);
    int seedFromColour(const BgraFrame& frame, const LaserSpotSearch& search, bool firstFrame);
    Component growComponent(const BgraFrame& frame, int seed, std::span<const std::uint8_t> evidence,
                            std::span<const float> centreWeights);
    bool passes(const BgraFrame& frame, const LaserSpotSearch& search, bool evidenceMode, const Component& c,
                LaserSpot& spot);
    int fallenPixelsAround(const Component& c, int width, int height) const;

    std::string_view _lastReason = start;
    int _brightPixels = 0;
    int _redPixels = 0;
    int _relativePixels = 0;
    int _largestArea = 0;
    std::array<int, 3> _globalColorShift{0, 0, 0};

    // The previous frame, one entry per pixel (values as the frame gave them).
    std::vector<std::uint8_t> _previousRed;
    std::vector<std::uint8_t> _previousGreen;
    std::vector<std::uint8_t> _previousBlue;
    std::vector<std::int16_t> _previousDominance;  // red - max(green, blue)
    int _previousWidth = 0;
    int _previousHeight = 0;
    bool _previousAutomatic = false;

    // Working memory of one call, kept so that frames allocate nothing.
    std::vector<std::int16_t> _redRise;
    std::vector<std::uint8_t> _marks;  // seed, candidate and bright-only bits
    bool _marksClear = true;           // every mark is 0
    std::vector<int> _queue;
    std::vector<int> _seeds;  // seed pixels in pixel order
    std::array<std::vector<int>, 3> _shiftSamples;
};

}  // namespace tarvona
