/*
 * Keeps a background colour and variance for the pixels of a region of the camera picture and
 * looks for a red laser spot that stands out from it. A new size, mapping or break in time starts
 * the model again. Otherwise each frame's overall colour shift is measured first, then one sweep
 * compares the region with the model and learns it, and the few pixels left over are judged
 * against the mean signal of their surroundings. The resulting evidence map goes to the tracker,
 * which joins it into at most one spot. Results are withheld while the model is learning or the
 * whole picture changes.
 */
#include "host/detection/core/local_laser_detector.h"

#include "host/detection/core/camera_points.h"
#include "host/detection/core/laser_pixel_kernels.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace tarvona {

namespace {

// A key per value that orders as the values do (none is NaN).
std::uint32_t orderKey(float value) {
    // Non-negative floats already order by their bits, so setting the top bit puts them above the
    // negative ones. Negative floats order backwards, so all their bits are flipped: 1.0f
    // (0x3f800000) becomes 0xbf800000, -1.0f becomes 0x407fffff and -2.0f becomes 0x3fffffff.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return bits & 0x8000'0000u ? ~bits : bits | 0x8000'0000u;
}

// Undoes orderKey: a set top bit marks a value that was not negative, which only needs that bit
// cleared; otherwise every bit is flipped back.
float fromOrderKey(std::uint32_t key) {
    return std::bit_cast<float>(key & 0x8000'0000u ? key & 0x7fff'ffffu : ~key);
}

// The median as the detector takes it: the element at count / 2 of the sorted
// list (the upper middle for an even count), found digit by digit on the keys
// of orderKey rather than by comparisons. Reorders and shortens the list; never
// empty here.
float median(std::vector<std::uint32_t>& keys) {
    std::size_t position = keys.size() / 2;
    std::size_t count = keys.size();
    // The 32 key bits are taken as digits of 11, 11 and 10 bits, highest first. Each pass keeps
    // just the keys that share the median's digit, so the time grows linearly with the list.
    for (const int shift : {21, 10, 0}) {
        const std::uint32_t mask = shift == 0 ? 0x3ffu : 0x7ffu;
        std::array<std::uint32_t, 2048> histogram{};
        for (std::size_t i = 0; i < count; ++i) ++histogram[(keys[i] >> shift) & mask];
        // Walks to the digit that holds the wanted rank and turns position into a rank among the
        // keys with that digit. With digit counts 1, 3, 1 and position 2, the first digit is
        // passed, position becomes 1, and the three keys of the second digit stay. An empty list
        // would run past the histogram.
        std::uint32_t digit = 0;
        while (position >= histogram[digit]) position -= histogram[digit++];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (((keys[i] >> shift) & mask) == digit) keys[kept++] = keys[i];
        }
        count = kept;
    }
    // After three passes the remaining keys agree in all 32 bits, so the first one is the median.
    return fromOrderKey(keys[0]);
}

// The region lies inside the picture inset by 1.5 % at the left, right and top
// and by 2.5 % at the bottom.
bool insideInsetPicture(const std::optional<NormalisedPoint>& picture) {
    return picture && std::isfinite(picture->x) && std::isfinite(picture->y) && picture->x > 0.015 &&
           picture->x < 0.985 && picture->y > 0.015 && picture->y < 0.975;
}

}  // namespace

// Chroma at half resolution halves the two limits on colour difference, while the rise floor and
// noise cap stay as they are. For f = 0.5 the dominance minimum is 18, or 9 with halved chroma,
// the rise floor is 10 either way and the tracker's minimum area is 16.
LocalLaserDetector::Thresholds LocalLaserDetector::thresholdsFor(float f, ChromaResolution chroma) {
    const float colourScale = chroma == ChromaResolution::halved ? 0.5f : 1.0f;
    return Thresholds{
        .dominanceMinimum = (28 * f + 4) * colourScale,
        .noiseFloor = (6 + 8 * f) * colourScale,
        .riseFloor = 6 + 8 * f,
        .noiseCap = 36 + 8 * f,
        .noiseMultiplier = 2.2f + 1.6f * f,
        .relativeFraction = 0.45f + 0.2f * f,
        .trackerMinimumArea = static_cast<int>(std::round(16 * f + 8)),
    };
}

template <typename Visit>
void LocalLaserDetector::forEachRegionPixel(Visit&& visit) const {
    for (const RegionRun& run : _roi) {
        const int rowStart = run.row * _width;
        for (int column = run.first; column <= run.last; ++column) visit(rowStart + column, run.row, column);
    }
}

std::optional<LaserSpot> LocalLaserDetector::analyze(const BgraFrame& frame, const NativeScreenMapping& mapping,
                                                     double time) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<LaserSpot> result;
    // A bad frame or time leaves the model and the prior time untouched. The next valid frame
    // works _ready out again from the frame count and carries on, unless more than half a second
    // has passed since the last valid one.
    if (!frame.isReadable() || !std::isfinite(time)) {
        _ready = false;
        _reason = invalidFrame;
    } else {
        result = analyzeValidFrame(frame, mapping, time);
    }
    _milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::optional<LaserSpot> LocalLaserDetector::analyzeValidFrame(const BgraFrame& frame,
                                                               const NativeScreenMapping& mapping, double time) {
    const auto& h = mapping.h();
    const std::array<double, 11> key{mapping.radial(), mapping.aspect(), h[0], h[1], h[2], h[3], h[4],
                                     h[5],             h[6],             h[7], h[8]};
    if (needsRebuild(frame, key, time)) rebuild(frame, mapping, key);
    // Must follow the rebuild, whose reset clears the prior time. Storing it before the size test
    // also keeps a region that is too small from being rebuilt on every frame.
    _priorTime = time;
    // Beyond this test the region has pixels, so there is at least one shift sample and median
    // gets no empty list.
    if (_roiPixels < 64) {
        _ready = false;
        _reason = regionTooSmall;
        return std::nullopt;
    }

    // The order matters from here on: evidenceLimits reads the shift, the frame count and _ready,
    // so all three must be current before the sweep. The evidence count is cleared here because
    // markEvidence returns early when no pixel is possible.
    measureShift(frame);
    _evidencePixels = 0;
    ++_frames;
    _ready = _frames >= learningFrames;
    const bool largeChange = signalAndLearn(frame);
    markEvidence(frame, evidenceLimits(largeChange, frame.chroma));

    // The tracker joins the evidence into a spot with fixed settings.
    const auto inside = [&mapping](double x, double y) { return mapping.map({x, y}).has_value(); };
    const LaserSpotSearch search{
        .redMinimum = 184,
        .dominanceMinimum = 75,
        .minArea = thresholdsFor(_filterStrength, frame.chroma).trackerMinimumArea,
        .maxArea = 4200,
        .brightRiseMinimum = 14,
        .brightChromaRiseMinimum = 8,
        .stationEvidence = _evidence,
        .centreWeights = frame.chroma == ChromaResolution::halved ? std::span<const float>(_centreWeights)
                                                                  : std::span<const float>(),
        .relativeEvidence = true,
        .minimumNeutralArea = 24,
        .minimumSignalArea = 4,
        .strongRedDominance = 255,
        .observeComponent = std::nullopt,
        .inside = inside,
    };
    // The tracker also runs while learning and during a large change. A spot found then is still
    // kept as the last candidate, although the caller gets nothing.
    const std::optional<LaserSpot> spot = _tracker.detect(frame, search);
    if (spot) {
        _lastCandidate = spot;
        _candidateTime = time;
    }
    _reason = !_ready ? learningBackground : largeChange ? largePictureChange : _tracker.lastReason();
    return _ready && !largeChange ? spot : std::nullopt;
}

bool LocalLaserDetector::needsRebuild(const BgraFrame& frame, const std::array<double, 11>& key, double time) const {
    if (frame.width != _width || frame.height != _height || !_geometry) return true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (!(key[i] == (*_geometry)[i])) return true;  // NaN never equals
    }
    // A time that stands still or goes back starts the model again, as does a gap above half a
    // second. After a frame at 10.0, one at 10.5 continues the model, while one at 10.6 or a
    // second one at 10.0 rebuilds it.
    return _priorTime >= time || time - _priorTime > 0.5;
}

void LocalLaserDetector::rebuild(const BgraFrame& frame, const NativeScreenMapping& mapping,
                                 const std::array<double, 11>& key) {
    // Comes first because it clears the size and geometry set below. It leaves the region's own
    // size and geometry alone, so a rebuild caused by time alone can skip buildRegion, which maps
    // every pixel of the picture.
    reset();
    _width = frame.width;
    _height = frame.height;
    _geometry = key;
    bool sameRegion = _regionGeometry && _regionWidth == _width && _regionHeight == _height;
    for (std::size_t i = 0; sameRegion && i < key.size(); ++i) sameRegion = key[i] == (*_regionGeometry)[i];
    if (!sameRegion) buildRegion(mapping);

    // The region's model starts from this frame; outside it every array holds
    // what buildRegion gave it.
    for (const RegionRun& run : _roi) {
        const std::uint8_t* p = frame.pixel(run.first, run.row);
        const std::size_t first = static_cast<std::size_t>(run.row) * _width + run.first;
        const std::size_t end = first + static_cast<std::size_t>(run.last - run.first + 1);
        for (std::size_t i = first; i < end; ++i, p += 4) {
            _red[i] = p[2];
            _green[i] = p[1];
            _blue[i] = p[0];
        }
        std::fill(&_variance[first], &_variance[end], 16.0f);
        std::fill(&_signal[first], &_signal[end], 0.0f);
        std::fill(&_evidence[first], &_evidence[end], std::uint8_t{0});
    }
    // signalAndLearn clears evidence at these indices on the next frame. Entries left from a
    // larger picture could point past the end of the new arrays.
    _possible.clear();
}

void LocalLaserDetector::buildRegion(const NativeScreenMapping& mapping) {
    const std::size_t n = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    for (auto* background : {&_red, &_green, &_blue, &_nextRed, &_nextGreen, &_nextBlue}) background->assign(n, 0);
    _signal.assign(n, 0);
    _variance.assign(n, 16);
    _nextVariance.assign(n, 16);
    _evidence.assign(n, 0);
    _centreWeights.assign(n, 1);
    _inRegion.assign(n, 0);
    // One row and one column more than the picture: the extra first row and column stay 0, so
    // boxes touching the top or left edge need no special case.
    _integral.assign(static_cast<std::size_t>(_width + 1) * static_cast<std::size_t>(_height + 1), 0);
    _left = _width;
    _right = 0;
    _top = _height;
    _bottom = 0;
    _roi.clear();
    _roiPixels = 0;
    _shiftPixels.clear();

    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            const NormalisedPoint camera = pixelCentre(column, row, _width, _height);
            if (!insideInsetPicture(mapping.transform(camera))) continue;
            // The row has to match too, or a run ending at column 4 of one row would swallow a
            // pixel at column 5 of the next. Region columns 5, 6, 7 and 9 of a row give the runs
            // 5..7 and 9..9.
            if (!_roi.empty() && _roi.back().row == row && _roi.back().last == column - 1) {
                _roi.back().last = column;
            } else {
                _roi.push_back({row, column, column});
            }
            // Every 113th region pixel measures a uniform change of the whole picture.
            if (_roiPixels % 113 == 0) _shiftPixels.push_back(row * _width + column);
            _inRegion[static_cast<std::size_t>(row) * _width + column] = 1;
            ++_roiPixels;
            _left = std::min(_left, column);
            _right = std::max(_right, column);
            _top = std::min(_top, row);
            _bottom = std::max(_bottom, row);
        }
    }
    _regionWidth = _width;
    _regionHeight = _height;
    _regionGeometry = _geometry;
    // A frame can list at most every region pixel, and a run is at most one row long, so these
    // sizes suffice and later frames need not grow either buffer.
    _possible.reserve(static_cast<std::size_t>(_roiPixels));
    _possibleFlags.resize(static_cast<std::size_t>(_width));
}

// Takes the median difference between frame and background for each colour. A laser spot covers
// few of the scattered samples and so hardly moves it: differences 3, 3, 4, 3, 90 give 3. On the
// first frame after a rebuild the shift is 0, since the model was just copied from that frame.
void LocalLaserDetector::measureShift(const BgraFrame& frame) {
    for (auto& samples : _shiftSamples) samples.clear();
    const std::size_t count = _shiftPixels.size();
    for (std::size_t k = 0; k < count; ++k) {
        // The samples lie far apart: ask for the ones a few steps ahead early.
        if (k + 64 < count) {
            const int ahead = _shiftPixels[k + 64];
            __builtin_prefetch(frame.pixel(ahead % _width, ahead / _width));
            __builtin_prefetch(&_red[static_cast<std::size_t>(ahead)]);
            __builtin_prefetch(&_green[static_cast<std::size_t>(ahead)]);
            __builtin_prefetch(&_blue[static_cast<std::size_t>(ahead)]);
        }
        const int i = _shiftPixels[k];
        const std::uint8_t* p = frame.pixel(i % _width, i / _width);
        const auto pixel = static_cast<std::size_t>(i);
        _shiftSamples[0].push_back(orderKey(static_cast<float>(p[2]) - _red[pixel]));
        _shiftSamples[1].push_back(orderKey(static_cast<float>(p[1]) - _green[pixel]));
        _shiftSamples[2].push_back(orderKey(static_cast<float>(p[0]) - _blue[pixel]));
    }
    _shift = {median(_shiftSamples[0]), median(_shiftSamples[1]), median(_shiftSamples[2])};
}

bool LocalLaserDetector::signalAndLearn(const BgraFrame& frame) {
    // Evidence of the last frame lies among its possible pixels only.
    for (const int i : _possible) _evidence[static_cast<std::size_t>(i)] = 0;
    // Whether the frame changed as a whole is known only after the sweep. While
    // learning it decides nothing; once ready the sweep takes the frame as one
    // without a large change and, when it was one, the frame learns again from
    // the model it started with. One pass over the pixels in the usual case.
    const int changed = learnRegion(frame, Pass::sweep, evidenceLimits(false, frame.chroma));
    // The division rounds down: with 1000 region pixels the limit is 333, so 334 changed pixels
    // make a large change.
    const bool largeChange = changed > _roiPixels / 3;
    // Can start from the old model because the swap comes later; it overwrites the _next arrays
    // and the list of possible pixels. While learning, the limits are the same with or without a
    // large change, so a second pass would gain nothing.
    if (largeChange && _ready) learnRegion(frame, Pass::learnAgain, evidenceLimits(true, frame.chroma));
    // Makes the newly learned model current and leaves the previous one in the _next arrays, where
    // centreWeight reads it later in the same frame.
    std::swap(_red, _nextRed);
    std::swap(_green, _nextGreen);
    std::swap(_blue, _nextBlue);
    std::swap(_variance, _nextVariance);
    return largeChange;
}

// Depends on _frames, _ready and _shift of the current frame. The model follows the picture faster
// (0.35) while learning or after a large change than in steady use (0.12), and evidence is looked
// for only in steady use.
laser_kernels::EvidenceLimits LocalLaserDetector::evidenceLimits(bool largeChange, ChromaResolution chroma) const {
    const Thresholds t = thresholdsFor(_filterStrength, chroma);
    return {
        .dominanceMinimum = t.dominanceMinimum,
        .noiseFloor = t.noiseFloor,
        .riseFloor = t.riseFloor,
        .noiseCap = t.noiseCap,
        .noiseMultiplier = t.noiseMultiplier,
        .relativeFraction = t.relativeFraction,
        .rate = _frames < learningFrames || largeChange ? 0.35f : 0.12f,
        .shiftRed = _shift[0],
        .shiftGreen = _shift[1],
        .shiftBlue = _shift[2],
        .looking = _ready && !largeChange ? 1 : 0,
    };
}

int LocalLaserDetector::learnRegion(const BgraFrame& frame, Pass pass, const laser_kernels::EvidenceLimits& limits) {
    // Most pixels are settled by their signal alone; the few that may receive
    // evidence wait for their box means (markEvidence).
    _possible.clear();
    _lastPossibleRow = -1;
    int changed = 0;
    for (const RegionRun& run : _roi) {
        const std::size_t i = static_cast<std::size_t>(run.row) * _width + run.first;
        const int count = run.last - run.first + 1;
        const std::uint8_t* pixels = frame.pixel(run.first, run.row);
        if (pass == Pass::sweep) {
            const laser_kernels::RunCounts counts = laser_kernels::sweepRun(
                pixels, &_red[i], &_green[i], &_blue[i], &_variance[i], &_signal[i], &_nextRed[i], &_nextGreen[i],
                &_nextBlue[i], &_nextVariance[i], _possibleFlags.data(), count, limits);
            changed += counts.changed;
            // The flags buffer starts at 0 for every run and the next run reuses it, so the
            // flagged pixels must be collected before moving on.
            keepPossible(run, counts.possible);
        } else {
            keepPossible(run, laser_kernels::learnRun(pixels, &_signal[i], &_red[i], &_green[i], &_blue[i],
                                                      &_variance[i], &_nextRed[i], &_nextGreen[i], &_nextBlue[i],
                                                      &_nextVariance[i], _possibleFlags.data(), count, limits));
        }
    }
    return changed;
}

// Relies on possible being the exact number of set flags in the run: the loop has no other end.
// With flags at offsets 3 and 7 and a count of 2 it stops after offset 7. Runs come in row order,
// so the list stays in pixel order.
void LocalLaserDetector::keepPossible(const RegionRun& run, int possible) {
    if (possible == 0) return;
    _lastPossibleRow = std::max(_lastPossibleRow, run.row);
    const int i = run.row * _width + run.first;
    for (int k = 0; possible > 0; ++k) {
        if (!_possibleFlags[static_cast<std::size_t>(k)]) continue;
        --possible;
        _possible.push_back(i + k);
    }
}

void LocalLaserDetector::fillIntegral(int lastSignalRow) {
    // Only over the region's box grown by 8, which every 17 x 17 box of a region
    // pixel lies in; entries outside stay 0. Rows below lastSignalRow are read
    // by no box of this frame.
    const int firstRow = std::max(_top - 8, 0);
    const int lastRow = std::min(lastSignalRow, _height - 1);
    const int firstColumn = std::max(_left - 8, 0);
    const int count = std::min(_right + 8, _width - 1) - firstColumn + 1;
    const int stride = _width + 1;
    // Up to four rows go to the kernel at once, top to bottom, since running sums build on the row
    // above. Rows 10 to 18 make batches of 4, 4 and 1. The integral is written one column to the
    // right, behind its column of zeros.
    for (int row = firstRow; row <= lastRow; row += 4) {
        laser_kernels::integralRows(&_signal[static_cast<std::size_t>(row) * _width + firstColumn], _width,
                                    &_integral[static_cast<std::size_t>(row) * stride + firstColumn + 1], stride,
                                    std::min(4, lastRow - row + 1), count);
    }
}

void LocalLaserDetector::markEvidence(const BgraFrame& frame, const laser_kernels::EvidenceLimits& limits) {
    if (_possible.empty()) return;

    // The lowest box reaches 8 rows below the last possible pixel, so sums further down are not
    // needed.
    fillIntegral(_lastPossibleRow + 8);
    const std::size_t stride = static_cast<std::size_t>(_width) + 1;
    const bool halvedChroma = frame.chroma == ChromaResolution::halved;
    for (const int i : _possible) {
        const int row = i / _width;
        const int column = i - row * _width;
        // The box is cut off at the picture's edges and its real height is passed on: for row 3 of
        // a tall picture it covers rows 0 to 11, which is 12 rows and not 17. The lower integral
        // row is bottom + 1 because of the leading zero row.
        const int top = std::max(row - 8, 0);
        const int bottom = std::min(row + 8, _height - 1);
        const std::uint8_t* p = frame.pixel(column, row);
        const int given = laser_kernels::evidenceAt(
            p, &_integral[static_cast<std::size_t>(top) * stride],
            &_integral[static_cast<std::size_t>(bottom + 1) * stride], bottom - top + 1, std::max(column - 8, 0),
            std::min(column + 8, _width - 1), _signal[i], _red[i], _green[i], _blue[i], _variance[i], _evidence[i],
            limits);
        _evidencePixels += given;
        if (given && halvedChroma) _centreWeights[i] = centreWeight(frame, column, row);
    }
}

float LocalLaserDetector::centreWeight(const BgraFrame& frame, int column, int row) const {
    // Called after the frame's model swap: the _next arrays hold the background
    // the frame was measured against.
    const auto brightnessRise = [&](int x, int y) {
        const std::uint8_t* p = frame.pixel(x, y);
        const std::size_t i = static_cast<std::size_t>(y) * _width + x;
        return 0.299f * (static_cast<float>(p[2]) - _nextRed[i]) + 0.587f * (static_cast<float>(p[1]) - _nextGreen[i]) +
               0.114f * (static_cast<float>(p[0]) - _nextBlue[i]);
    };
    // The rise of the region pixels on the border of the pixel's 17 x 17 box
    // stands for what the picture itself did there (drift, a moving edge).
    float around = 0;
    int count = 0;
    for (int y = std::max(row - 8, 0); y <= std::min(row + 8, _height - 1); ++y) {
        const bool edgeRow = y == row - 8 || y == row + 8;
        for (int x = std::max(column - 8, 0); x <= std::min(column + 8, _width - 1); ++x) {
            // Skips the inside of the box, leaving up to 64 border pixels. Where the picture cuts
            // the box off, that side is simply missing; the cut edge does not replace it.
            if (!edgeRow && x != column - 8 && x != column + 8) continue;
            // Outside the region the background arrays hold 0, so such a pixel's full brightness
            // would count as a rise and spoil the mean.
            if (!_inRegion[static_cast<std::size_t>(y) * _width + x]) continue;
            around += brightnessRise(x, y);
            ++count;
        }
    }
    // Subtracting the border mean also removes a brightness shift of the whole picture, which
    // raises both sides alike.
    const float rise = brightnessRise(column, row) - (count > 0 ? around / static_cast<float>(count) : 0.0f);
    // The floor of 1 keeps every weight positive, as the tracker requires. Squaring pulls the
    // centre towards the brightest part: a rise of 30 over a border mean of 5 weighs 625, a rise
    // of 10 weighs 25.
    const float weight = std::max(rise, 1.0f);
    return weight * weight;
}

// While the detector is not ready the pulse state is not fed at all, so such frames count neither
// as spot nor as gap.
bool LocalLaserDetector::newPulse(const std::optional<LaserSpot>& spot, double time) {
    return _ready && _pulse.observe(spot.has_value(), time);
}

void LocalLaserDetector::reset() {
    // The arrays and the region are kept for the next rebuild, which starts the
    // model again over them.
    _width = 0;
    _height = 0;
    _geometry.reset();
    _frames = 0;
    _tracker.forget();
    _pulse.forget();
    _ready = false;
    _reason = waitingForPicture;
    _milliseconds = 0;
    _lastCandidate.reset();
    _candidateTime = never;
    _priorTime = never;
}

std::array<float, 3> LocalLaserDetector::learnedBackground(int x, int y) const {
    // Covers the state after reset as well: with a width of 0 every point is outside.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0};
    const std::size_t i = static_cast<std::size_t>(y) * _width + x;
    return {_red[i], _green[i], _blue[i]};
}

LocalLaserDetector::PixelModel LocalLaserDetector::pixelModel() const {
    // After reset the arrays still hold the old model, so the width decides whether there is one
    // to show.
    if (_width == 0) return {};
    return {_red, _green, _blue, _variance, _signal, _evidence};
}

std::optional<LaserEvidencePreview> LocalLaserDetector::makePreview() const {
    if (_width <= 0 || _height <= 0 || _evidence.empty()) return std::nullopt;
    // Rounds up so that the longer side fits into 192 cells: 1920 x 1080 gives cells of 10 pixels
    // and a preview of 192 x 108, and 1000 x 500 gives cells of 6 and 167 x 84.
    const int cell = (std::max(_width, _height) + 191) / 192;
    LaserEvidencePreview preview;
    preview.width = (_width + cell - 1) / cell;
    preview.height = (_height + cell - 1) / cell;
    preview.cells.assign(static_cast<std::size_t>(preview.width) * static_cast<std::size_t>(preview.height), 0);
    forEachRegionPixel([&](int i, int row, int column) {
        std::uint8_t& target =
            preview.cells[static_cast<std::size_t>(row / cell) * preview.width + static_cast<std::size_t>(column / cell)];
        // Keeps the strongest evidence of the cell, so a single marked pixel stays visible where a
        // mean would fade it.
        target = std::max(target, _evidence[i]);
    });
    return preview;
}

}  // namespace tarvona
