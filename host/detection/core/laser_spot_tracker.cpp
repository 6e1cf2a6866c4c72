/*
 * Finds at most one laser spot per frame by marking seed pixels, joining touching seeds into
 * components and choosing the best component that passes the tests. Seeds come either from a ready
 * evidence map or from a comparison with the previous frame's colours, depending on whether the
 * map has the size of the frame. The background check comes first, then the global shift, then
 * seeding, and growth uses up the seed marks that seeding set. Marks, queue and previous colours
 * live on between calls, so frames must arrive in order. When a readable frame gives no spot,
 * _lastReason tells why.
 */
#include "host/detection/core/laser_spot_tracker.h"

#include "host/detection/core/camera_points.h"
#include "host/detection/core/laser_pixel_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tarvona {

namespace {

using namespace laser_kernels;

// The median as the tracker takes it: the upper of the two middle entries for
// an even count, 0 for no entries. Reorders the list.
int median(std::vector<int>& values) {
    // Sorted, the list 3, 9, 5, 7 has 7 at index 4 / 2 = 2, the upper of its two middle entries.
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

// What growComponent adds up over one component; passes and the score in detect work from these
// totals without visiting the pixels again.
struct LaserSpotTracker::Component {
    int area = 0;
    int strong = 0;      // candidate pixels (every pixel in evidence mode)
    int brightOnly = 0;  // bright-only pixels (colour mode)
    // Sum of the squared evidence, so that a few strong pixels outweigh many weak ones.
    double evidenceEnergy = 0;
    // 64 bits, since an int would overflow at about 8.4 million pixels of level 255.
    long long sumRed = 0;
    long long sumGreen = 0;
    long long sumBlue = 0;
    double weight = 0;  // redness weights and their column and row moments
    double weightColumn = 0;
    double weightRow = 0;
    // The zeros here are no usable start for a minimum; growComponent puts the seed's position in
    // before it grows.
    int leastRow = 0;
    int greatestRow = 0;
    int leastColumn = 0;
    int greatestColumn = 0;
};

// With the size back at 0, the next frame counts as a first frame in either mode. The marks may
// stay, as seeding overwrites or wipes them when needed.
void LaserSpotTracker::forget() {
    _previousRed.clear();
    _previousGreen.clear();
    _previousBlue.clear();
    _previousDominance.clear();
    _previousWidth = 0;
    _previousHeight = 0;
    _previousAutomatic = false;
}

std::optional<LaserSpot> LaserSpotTracker::detect(const BgraFrame& frame, const LaserSpotSearch& search) {
    // Leaves before anything is reset: the reason, the counts and the background are still those
    // of the frame before.
    if (!frame.isReadable()) return std::nullopt;
    _lastReason = noCandidate;
    _brightPixels = 0;
    _redPixels = 0;
    _relativePixels = 0;
    _largestArea = 0;

    const int width = frame.width;
    const int height = frame.height;
    // Pixel indices are stored as int in the queue and the seeds, so the pixel count must fit an
    // int.
    const int n = width * height;
    // A map of any other size is not an error: it is ignored and the colour mode runs.
    const bool evidenceMode = search.stationEvidence.size() == static_cast<std::size_t>(n);
    // Must come before measureShift, which reads the previous lists at this frame's size.
    const bool first = prepareBackground(width, height, evidenceMode);
    _globalColorShift = evidenceMode || first ? std::array<int, 3>{0, 0, 0} : measureShift(frame);

    // resize keeps old entries and adds zeros, so marks known to be clear stay clear when the size
    // changes.
    _marks.resize(static_cast<std::size_t>(n));
    _queue.resize(static_cast<std::size_t>(n));
    _seeds.clear();
    _seeds.reserve(static_cast<std::size_t>(n));
    if (evidenceMode) {
        seedFromEvidence(search.stationEvidence);
        if (first) {
            // The seeds just marked are not grown here. _marksClear is false if there were some,
            // so the next evidence frame wipes them.
            _lastReason = firstFrame;
            return std::nullopt;
        }
    } else {
        _redRise.resize(static_cast<std::size_t>(n));
        // Runs before both early returns, because it also stores this frame's colours for the next
        // comparison. Without that a first frame would be followed by a comparison with zeros.
        const int changed = seedFromColour(frame, search, first);
        if (first) {
            _lastReason = firstFrame;
            return std::nullopt;
        }
        // In a frame of 640 x 480 the limit is 38400 pixels. The lists already hold the changed
        // scene, so the next frame is compared with it.
        if (changed > n / 8) {
            _lastReason = globalChange;
            return std::nullopt;
        }
    }

    // growComponent recognises the colour mode by an empty evidence span.
    const std::span<const std::uint8_t> evidence = evidenceMode ? search.stationEvidence : std::span<const std::uint8_t>{};
    // Weights of the wrong size are dropped, and the centre is then weighted by redness.
    const std::span<const float> centreWeights =
        search.centreWeights.size() == static_cast<std::size_t>(n) ? search.centreWeights : std::span<const float>{};
    int candidates = 0;
    LaserSpot best;
    double bestScore = 0;
    double secondScore = 0;
    for (const int i : _seeds) {  // in pixel order
        if (!(_marks[static_cast<std::size_t>(i)] & seedMark)) continue;  // taken by an earlier component
        const Component component = growComponent(frame, i, evidence, centreWeights);
        LaserSpot spot;
        if (!passes(frame, search, evidenceMode, component, spot)) continue;
        // The evidence score multiplies size, mean squared evidence and compactness. Sixteen
        // pixels of evidence 100 filling a 4 x 4 box score 4 * 10000 * 1 = 40000; spread over a 4
        // x 8 box they score about 28284. Area above 64 no longer raises the first factor.
        const double score = evidenceMode
            ? std::sqrt(static_cast<double>(std::min(component.area, 64))) *
                  (component.evidenceEnergy / component.area) *
                  std::sqrt(static_cast<double>(component.area) /
                            (static_cast<double>(component.greatestColumn - component.leastColumn + 1) *
                             (component.greatestRow - component.leastRow + 1)))
            : static_cast<double>(component.area);
        // The first of equal scores stays ahead, as in a stable sort.
        if (candidates == 0 || score > bestScore) {
            secondScore = bestScore;
            bestScore = score;
            best = spot;
        } else if (candidates == 1 || score > secondScore) {
            secondScore = score;
        }
        ++candidates;
    }
    // Evidence marks only seeds, and every seed is now taken.
    _marksClear = evidenceMode;
    if (candidates == 0) return std::nullopt;
    // Two spots too close in score are refused rather than guessed between. In colour mode, areas
    // 40 and 25 are ambiguous because 25 > 22; the evidence mode tolerates a runner-up of up to
    // 0.8 of the best.
    if (candidates >= 2 && secondScore > bestScore * (evidenceMode ? 0.8 : 0.55)) {
        _lastReason = multipleSpots;
        return std::nullopt;
    }
    _lastReason = candidate;
    return best;
}

// Returns true when there is no comparable frame before this one: another size, or a change
// between the modes.
bool LaserSpotTracker::prepareBackground(int width, int height, bool evidenceMode) {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool sameSize = width == _previousWidth && height == _previousHeight;
    bool first = false;
    if (evidenceMode) {
        // The evidence map needs no background of colours: the lists stay as they are.
        first = !sameSize || !_previousAutomatic;
    } else if (!sameSize || _previousAutomatic || _previousRed.size() != n) {
        // The lists are stale after a stretch of evidence frames. The zeros only give them the
        // right size; the first frame's tests run with `looking` 0 and find no seeds.
        _previousRed.assign(n, 0);
        _previousGreen.assign(n, 0);
        _previousBlue.assign(n, 0);
        _previousDominance.assign(n, 0);
        first = true;
    }
    _previousWidth = width;
    _previousHeight = height;
    _previousAutomatic = evidenceMode;
    return first;
}

// Measures how much the whole picture brightened or dimmed per channel. The median over a coarse
// grid ignores a small spot; 640 x 480 gives 40 x 30 = 1200 samples. It must run before
// seedFromColour overwrites the previous lists.
std::array<int, 3> LaserSpotTracker::measureShift(const BgraFrame& frame) {
    for (auto& samples : _shiftSamples) samples.clear();
    // Sampling starts at column 8 and row 8, so a frame of at most 8 pixels either way has no
    // samples and gets a shift of 0.
    if (frame.width >= 9) {
        for (int y = 8; y < frame.height; y += 16) {
            for (int x = 8; x < frame.width; x += 16) {
                const std::uint8_t* p = frame.pixel(x, y);
                const std::size_t i = static_cast<std::size_t>(y) * frame.width + x;
                _shiftSamples[0].push_back(p[2] - _previousRed[i]);
                _shiftSamples[1].push_back(p[1] - _previousGreen[i]);
                _shiftSamples[2].push_back(p[0] - _previousBlue[i]);
            }
        }
    }
    return {median(_shiftSamples[0]), median(_shiftSamples[1]), median(_shiftSamples[2])};
}

void LaserSpotTracker::seedFromEvidence(std::span<const std::uint8_t> evidence) {
    // The full wipe is saved when the last evidence frame had all its seeds taken.
    if (!_marksClear) std::fill(_marks.begin(), _marks.end(), std::uint8_t{0});
    // Evidence is sparse: skip eight empty entries at a time.
    const std::size_t n = evidence.size();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, evidence.data() + i, sizeof word);
            if (word == 0) {
                i += 8;
                continue;
            }
        }
        // A block with an entry in it, or the last few pixels short of eight, is looked at one by
        // one. Seeds enter the list in ascending order, on which the tie rule in detect relies.
        const std::size_t end = std::min(i + 8, n);
        for (; i < end; ++i) {
            if (evidence[i] == 0) continue;
            _marks[i] = seedMark;
            _seeds.push_back(static_cast<int>(i));
        }
    }
    _redPixels = static_cast<int>(_seeds.size());
    // False as soon as a seed is marked; detect sets it to true again once growth has taken them
    // all.
    _marksClear = _seeds.empty();
}

int LaserSpotTracker::seedFromColour(const BgraFrame& frame, const LaserSpotSearch& search, bool firstFrame) {
    // The colour pass writes other marks than seeds, which growth does not remove, so a later
    // evidence frame has to wipe them.
    _marksClear = false;
    // The derived limits follow the search but have lower bounds of 70, 28 and 24. A redMinimum of
    // 200 gives a redFloor of 100 and 120 gives 70; a dominanceMinimum of 80 gives a darkRise of
    // 40 and a darkChroma of 26.
    const ColourLimits limits{
        .redMinimum = search.redMinimum,
        .dominanceMinimum = search.dominanceMinimum,
        .redFloor = search.redMinimum >= 140 ? search.redMinimum / 2 : 70,
        .darkRise = search.dominanceMinimum >= 56 ? search.dominanceMinimum / 2 : 28,
        .darkChroma = search.dominanceMinimum >= 72 ? search.dominanceMinimum / 3 : 24,
        .brightRise = search.brightRiseMinimum,
        .brightChroma = search.brightChromaRiseMinimum,
        .shiftRed = _globalColorShift[0],
        .shiftGreen = _globalColorShift[1],
        .shiftBlue = _globalColorShift[2],
        .looking = firstFrame ? 0 : 1,
    };
    const int width = frame.width;
    const int height = frame.height;
    ColourRowCounts total;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        const ColourRowCounts counts =
            testColourRow(frame.pixel(0, y), &_previousRed[row], &_previousGreen[row], &_previousBlue[row],
                    &_previousDominance[row], &_redRise[row], &_marks[row], width, limits);
        total.bright += counts.bright;
        total.changed += counts.changed;
        // The projection-area test, the costliest per-pixel step, for possible seeds only.
        for (int x = 0, left = counts.possibleSeeds; left > 0; ++x) {
            std::uint8_t& mark = _marks[row + static_cast<std::size_t>(x)];
            if (!(mark & possibleSeedMark)) continue;
            // The countdown ends the scan at the row's last possible seed, and a row without one
            // is not scanned. It cannot run past the row, because the count and the marks come
            // from the same call.
            --left;
            const NormalisedPoint camera = pixelCentre(x, y, width, height);
            if (search.inside(camera.x, camera.y)) {
                mark |= seedMark;
                _seeds.push_back(static_cast<int>(row) + x);
                _redPixels += (mark & candidateMark) != 0;
                _relativePixels += (mark & relativeMark) != 0;
            }
        }
    }
    _brightPixels += total.bright;
    return total.changed;
}

// Takes the seed and every seed connected to it, clearing their marks, so detect skips them when
// it meets them later in its list.
LaserSpotTracker::Component LaserSpotTracker::growComponent(const BgraFrame& frame, int seed,
                                                            std::span<const std::uint8_t> evidence,
                                                            std::span<const float> centreWeights) {
    const int width = frame.width;
    const int height = frame.height;
    const bool evidenceMode = !evidence.empty();
    Component c;
    // In a frame 640 wide, seed 1290 lies in row 2, column 10.
    c.leastRow = c.greatestRow = seed / width;
    c.leastColumn = c.greatestColumn = seed % width;

    // Breadth first: every pixel enters the queue once, when its seed is cleared.
    std::size_t head = 0;
    std::size_t tail = 0;
    // Cleared before the loop; otherwise the seed's first neighbour would put it in the queue
    // again. As no pixel enters twice, a queue of one entry per pixel is long enough.
    _marks[static_cast<std::size_t>(seed)] &= static_cast<std::uint8_t>(~seedMark);
    _queue[tail++] = seed;
    while (head < tail) {
        const int i = _queue[head++];
        const int row = i / width;
        const int column = i - row * width;
        const std::uint8_t marks = _marks[static_cast<std::size_t>(i)];
        if (evidenceMode || (marks & candidateMark)) ++c.strong;
        if (evidenceMode) {
            const double e = evidence[static_cast<std::size_t>(i)];
            c.evidenceEnergy += e * e;
        } else if (marks & brightOnlyMark) {
            ++c.brightOnly;
        }
        const std::uint8_t* p = frame.pixel(column, row);
        const int blue = p[0];
        const int green = p[1];
        const int red = p[2];
        // Redness is held to at least 1, so white or saturated pixels still count and the sum by
        // which passes divides is positive. Supplied weights are used as they are.
        const double weight = centreWeights.empty() ? std::max(red - std::max(green, blue), 1)
                                                    : static_cast<double>(centreWeights[static_cast<std::size_t>(i)]);
        c.sumRed += red;
        c.sumGreen += green;
        c.sumBlue += blue;
        c.weight += weight;
        c.weightColumn += column * weight;
        c.weightRow += row * weight;
        c.leastRow = std::min(c.leastRow, row);
        c.greatestRow = std::max(c.greatestRow, row);
        c.leastColumn = std::min(c.leastColumn, column);
        c.greatestColumn = std::max(c.greatestColumn, column);
        ++c.area;

        // Diagonal neighbours join too, and the ranges are cut at the frame's edges.
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, height - 1); ++r) {
            for (int k = std::max(column - 1, 0); k <= std::min(column + 1, width - 1); ++k) {
                const std::size_t j = static_cast<std::size_t>(r) * width + k;
                if (_marks[j] & seedMark) {
                    _marks[j] &= static_cast<std::uint8_t>(~seedMark);
                    _queue[tail++] = static_cast<int>(j);
                }
            }
        }
    }
    return c;
}

// Tests run in a fixed order and the first failure sets the reason. `spot` is filled midway, so it
// may hold a refused component when the result is false.
bool LaserSpotTracker::passes(const BgraFrame& frame, const LaserSpotSearch& search, bool evidenceMode,
                              const Component& c, LaserSpot& spot) {
    const int area = c.area;
    const int boxWidth = c.greatestColumn - c.leastColumn + 1;
    const int boxHeight = c.greatestRow - c.leastRow + 1;
    _largestArea = std::max(_largestArea, area);
    // The longer side may be four times the shorter, or 4 pixels for thin ones: 12 x 3 passes and
    // 13 x 3 does not. The component must also fill more than 0.18 of its box, at least 19 pixels
    // of a 10 x 10 one.
    if (area < search.minArea || area > search.maxArea ||
        std::max(boxWidth, boxHeight) > std::max(4 * std::min(boxWidth, boxHeight), 4) ||
        !(static_cast<double>(area) / (static_cast<double>(boxWidth) * boxHeight) > 0.18)) {
        _lastReason = shapeOrArea;
        return false;
    }
    if (c.strong < search.minArea) {
        _lastReason = weakRedGrowth;
        return false;
    }

    const NormalisedPoint centre =
        pixelCentre(c.weightColumn / c.weight, c.weightRow / c.weight, frame.width, frame.height);
    spot.x = centre.x;
    spot.y = centre.y;
    spot.area = area;
    spot.r = static_cast<int>(c.sumRed / area);
    spot.g = static_cast<int>(c.sumGreen / area);
    spot.b = static_cast<int>(c.sumBlue / area);
    // The observer sees each component of acceptable shape and strength, including those that the
    // tests below refuse.
    if (search.observeComponent) (*search.observeComponent)(spot);

    if (evidenceMode && !search.relativeEvidence) {
        const long long greenOrBlue = std::max(c.sumGreen, c.sumBlue);
        // Both must hold for a refusal: a small area and a weak mean red dominance. A larger faint
        // spot or a small strongly red one goes on.
        if (area < search.minimumSignalArea && (c.sumRed - greenOrBlue) / area < search.strongRedDominance) {
            _lastReason = learnedBackgroundNoise;
            return false;
        }
        // Red has to lead by more than 4 levels on average: means of 124 and 120 count as neutral
        // and need the larger area.
        if (greenOrBlue / area + 4 >= c.sumRed / area && area < search.minimumNeutralArea) {
            _lastReason = neutralModelNoise;
            return false;
        }
    }
    // One bright-only pixel is enough to refuse a component below 32 pixels, unless the search
    // itself asks for a minimum area above 32.
    if (c.brightOnly > 0 && search.minArea <= 32 && area < 32) {
        _lastReason = tinyBrightFlicker;
        return false;
    }
    if (!evidenceMode) {
        // Colour mode only, since _redRise is not written for evidence frames.
        const int fallen = fallenPixelsAround(c, frame.width, frame.height);
        // Up to 15 pixels the limit is fixed at 4, as a quarter would be 3 or less; an area of 40
        // is refused from 10 fallen pixels.
        if (area <= 15 ? fallen >= 4 : fallen >= area / 4) {
            _lastReason = movingObject;
            return false;
        }
    }
    return true;
}

int LaserSpotTracker::fallenPixelsAround(const Component& c, int width, int height) const {
    // Red that fell by more than 28 next to the component: something moved away.
    const int margin = std::max({c.greatestColumn - c.leastColumn + 1, c.greatestRow - c.leastRow + 1, 4});
    int fallen = 0;
    for (int row = std::max(c.leastRow - margin, 0); row <= std::min(c.greatestRow + margin, height - 1); ++row) {
        const bool besideBox = row < c.leastRow || row > c.greatestRow;
        for (int column = std::max(c.leastColumn - margin, 0);
             column <= std::min(c.greatestColumn + margin, width - 1); ++column) {
            // The box itself is left out, so only its surroundings can speak against it.
            if (!besideBox && column >= c.leastColumn && column <= c.greatestColumn) continue;
            // The comparison adds 0 or 1. The rises already have the global shift taken out, so an
            // even dimming of the picture does not count as a fall.
            fallen += _redRise[static_cast<std::size_t>(row) * width + column] <= -29;
        }
    }
    return fallen;
}

}  // namespace tarvona
