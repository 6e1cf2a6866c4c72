#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/cache_line_allocator.h"
#include "host/detection/core/laser_pulse_gate.h"
#include "host/detection/core/laser_pixel_kernels.h"
#include "host/detection/core/laser_spot.h"
#include "host/detection/core/laser_spot_tracker.h"
#include "host/detection/core/native_screen_mapping.h"

namespace tarvona {

// The evidence map scaled down for display: at most 192 cells on the longer
// side, each the strongest evidence of its cell, row-major.
struct LaserEvidencePreview {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;
};

// The default laser-spot detector. It learns, per camera pixel inside the
// projection area, what the shown picture normally looks like, marks as
// evidence the pixels that became markedly redder than their background,
// against their own noise and their neighbourhood, and lets its own
// LaserSpotTracker join the evidence into one spot.
//
// Detector queue only; no locks. Every per-pixel array persists between calls
// and is rebuilt only when the frame size, the mapping or the time continuity
// changes, so a steady stream of frames allocates nothing.
class LocalLaserDetector {
public:
    // The reason texts, as the diagnostics show them.
    static constexpr std::string_view waitingForPicture = "Oczekiwanie na obraz";
    static constexpr std::string_view invalidFrame = "Nieprawidłowa klatka";
    static constexpr std::string_view regionTooSmall = "Za mały obszar projekcji";
    static constexpr std::string_view learningBackground = "Poznawanie tła 18 klatek";
    static constexpr std::string_view largePictureChange = "Duża zmiana obrazu";

    static constexpr int learningFrames = 18;

    // One frame at its capture time in seconds (non-decreasing from call to call).
    // Gives the spot once the background is learned and the picture did not change
    // as a whole. An unreadable frame (BgraFrame::isReadable) or a non-finite time
    // is refused with invalidFrame and changes nothing else.
    std::optional<LaserSpot> analyze(const BgraFrame& frame, const NativeScreenMapping& mapping, double time);

    // Called after analyze with that frame's result: true when the spot starts a
    // new pulse (a new shot). Consecutive spots count once; a new pulse needs more
    // than 0.12 s since the last spot or a pulse that ended (0.05 s without one).
    bool newPulse(const std::optional<LaserSpot>& spot, double time);

    // Forgets the learned model; the next frame starts learning again.
    void reset();

    // The evidence map scaled down, or nothing before the first frame.
    std::optional<LaserEvidencePreview> makePreview() const;

    bool ready() const { return _ready; }
    std::string_view reason() const { return _reason; }
    int evidencePixels() const { return _evidencePixels; }
    // How long the last analyze call took, in milliseconds.
    double milliseconds() const { return _milliseconds; }
    const std::optional<LaserSpot>& lastCandidate() const { return _lastCandidate; }
    double candidateTime() const { return _candidateTime; }
    const LaserSpotTracker& tracker() const { return _tracker; }
    // Frames analysed since the model was (re)built.
    int frames() const { return _frames; }
    // The learned background red, green and blue of a pixel; 0 outside the region.
    std::array<float, 3> learnedBackground(int x, int y) const;

    // The per-pixel model as it stands after the last frame, one entry per pixel
    // in pixel-index order (empty before the first frame); read only, for checks
    // of the model against a plain computation.
    struct PixelModel {
        std::span<const float> red;
        std::span<const float> green;
        std::span<const float> blue;
        std::span<const float> variance;
        std::span<const float> signal;
        std::span<const std::uint8_t> evidence;
    };
    PixelModel pixelModel() const;

    // The filter strength f, 0..1, scales every threshold. Whoever changes it
    // calls reset() right after.
    float filterStrength() const { return _filterStrength; }
    void setFilterStrength(float strength) { _filterStrength = strength; }

    // The thresholds that f gives.
    struct Thresholds {
        float dominanceMinimum;
        float noiseFloor;
        float riseFloor;
        float noiseCap;
        float noiseMultiplier;
        float relativeFraction;
        int trackerMinimumArea;
    };
    // A frame with halved chroma (MJPEG) shows a small spot's redness at about
    // a quarter of its strength, and the compression smooths away the camera
    // noise the floors stand in for: its dominance minimum and the floor of the
    // red signal are halved, while the red rise keeps the full floor, which a
    // slow drift of the picture's colour stays below.
    static Thresholds thresholdsFor(float filterStrength, ChromaResolution chroma = ChromaResolution::full);

private:
    static constexpr double never = -std::numeric_limits<double>::infinity();

    std::optional<LaserSpot> analyzeValidFrame(const BgraFrame& frame, const NativeScreenMapping& mapping, double time);
    bool needsRebuild(const BgraFrame& frame, const std::array<double, 11>& key, double time) const;
    void rebuild(const BgraFrame& frame, const NativeScreenMapping& mapping, const std::array<double, 11>& key);
    void buildRegion(const NativeScreenMapping& mapping);
    void measureShift(const BgraFrame& frame);
    bool signalAndLearn(const BgraFrame& frame);
    laser_kernels::EvidenceLimits evidenceLimits(bool largeChange, ChromaResolution chroma) const;
    void fillIntegral(int lastSignalRow);
    void markEvidence(const BgraFrame& frame, const laser_kernels::EvidenceLimits& limits);
    // An evidence pixel's weight in the spot's centre on a frame with halved
    // chroma, where the camera keeps redness in coarse 2 x 2 blocks and only
    // brightness at full resolution: the square of its brightness rise (luma of
    // its red, green and blue rise above the background) less the mean rise on
    // the border of its 17 x 17 box, at least 1. The square lets the spot's
    // bright core outweigh the few-level rises at its edge, where evidence stops.
    float centreWeight(const BgraFrame& frame, int column, int row) const;
    template <typename Visit>
    void forEachRegionPixel(Visit&& visit) const;

    // A row's stretch of region pixels, columns first..last.
    struct RegionRun {
        int row;
        int first;
        int last;
    };
    enum class Pass { sweep, learnAgain };
    // Signal and learning of every region pixel into the next model; gives the
    // number of changed pixels (sweep) or 0 (learnAgain, from this frame's signal).
    int learnRegion(const BgraFrame& frame, Pass pass, const laser_kernels::EvidenceLimits& limits);
    void keepPossible(const RegionRun& run, int possible);

    int _width = 0;
    int _height = 0;
    std::optional<std::array<double, 11>> _geometry;  // radial, aspect, h0..h8
    // The region depends only on the frame size and the mapping, so it is kept
    // over a reset and used again when a rebuild finds both unchanged.
    std::vector<RegionRun> _roi;  // the region, in ascending pixel order
    int _roiPixels = 0;
    int _regionWidth = 0;
    int _regionHeight = 0;
    std::optional<std::array<double, 11>> _regionGeometry;
    using ModelArray = std::vector<float, CacheLineAllocator<float>>;
    ModelArray _red;  // learned background, 0..255
    ModelArray _green;
    ModelArray _blue;
    ModelArray _variance;  // of the red signal
    // The model a frame learns into, swapped with the one above at the end of
    // the frame; outside the region both hold the values of a rebuild.
    ModelArray _nextRed;
    ModelArray _nextGreen;
    ModelArray _nextBlue;
    ModelArray _nextVariance;
    ModelArray _signal;            // this frame's red signal
    std::vector<float> _integral;  // (width + 1) x (height + 1) summed-area table of _signal
    int _left = 0;
    int _right = 0;
    int _top = 0;
    int _bottom = 0;
    int _frames = 0;
    LaserSpotTracker _tracker;
    LaserPulseGate _pulse;
    std::vector<std::uint8_t> _evidence;
    // On a frame with halved chroma, the tracker's weight of each evidence pixel
    // for the spot's centre (centreWeight); other entries are stale and unread.
    std::vector<float> _centreWeights;
    std::vector<std::uint8_t> _inRegion;  // 1 for a region pixel, per pixel
    bool _ready = false;
    std::string_view _reason = waitingForPicture;
    std::array<float, 3> _shift{0, 0, 0};
    int _evidencePixels = 0;
    double _milliseconds = 0;
    std::optional<LaserSpot> _lastCandidate;
    double _candidateTime = never;
    double _priorTime = never;
    float _filterStrength = 0.5f;

    std::vector<int> _shiftPixels;                            // every 113th region pixel
    std::array<std::vector<std::uint32_t>, 3> _shiftSamples;  // working memory of measureShift
    // Pixels that may receive evidence this frame, for markEvidence; every pixel
    // with evidence is among them until the next frame clears them.
    std::vector<int> _possible;
    int _lastPossibleRow = -1;        // the lowest row among them
    std::vector<int> _possibleFlags;  // working memory of learnRegion: one run's flags, width entries
};

}  // namespace tarvona
