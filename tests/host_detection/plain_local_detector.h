/*
 * Looks through a stream of frames for a small patch of red that rises above a learned per-pixel
 * background, and serves as the slow reference for LocalLaserDetector. Each frame is measured
 * against the background, pixels that stand out become evidence, the remaining region pixels teach
 * the background, and the tracker turns the evidence into a spot. newPulse reads the readiness
 * that analyze leaves behind, so it belongs after analyze, with the same frame's spot and time.
 * The model lasts from frame to frame until a reset or a rebuild.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/camera_points.h"
#include "host/detection/core/laser_spot.h"
#include "host/detection/core/laser_spot_tracker.h"
#include "host/detection/core/local_laser_detector.h"
#include "host/detection/core/native_screen_mapping.h"

namespace tarvona::testing {

// The local detector's steps written out pixel by pixel, as plainly as they
// read: rebuild of the region, global shift by sorting, signal, a summed-area
// table over the whole grown box, evidence against noise and box mean,
// learning, the tracker on the evidence (weighting the centre by brightness on
// a frame with halved chroma), and the pulse gate. It keeps the same
// 32-bit arithmetic in the same order, so LocalLaserDetector must agree with it
// bit for bit on every frame whatever its loops, vectors and shortcuts do.
// The candidate step is the real LaserSpotTracker, given this detector's
// evidence: how the tracker turns evidence into a spot is not checked here.
class PlainLocalDetector {
public:
    // A refused frame leaves the background, frame count and prior time untouched, so the next
    // good frame can be ready at once if it comes within 0.5 of the last accepted one.
    std::optional<LaserSpot> analyze(const BgraFrame& frame, const NativeScreenMapping& mapping, double time) {
        if (!frame.isReadable() || !std::isfinite(time)) {
            ready = false;
            reason = LocalLaserDetector::invalidFrame;
            return std::nullopt;
        }
        const auto& h = mapping.h();
        const std::vector<double> key{mapping.radial(), mapping.aspect(), h[0], h[1], h[2], h[3],
                                      h[4],             h[5],             h[6], h[7], h[8]};
        // The key is compared exactly, so the smallest change of mapping starts the learning
        // again. So does a time that stands still or goes back. After a reset the prior time is
        // minus infinity, which makes the gap infinite and forces a rebuild on the first frame.
        if (frame.width != width || frame.height != height || key != geometry || priorTime >= time ||
            time - priorTime > 0.5) {
            rebuild(frame, mapping, key);
        }
        // This must follow the rebuild, whose reset puts the prior time back to never; set before
        // it, the next frame would see an infinite gap and relearn.
        priorTime = time;
        std::fill(evidence.begin(), evidence.end(), std::uint8_t{0});
        std::fill(signal.begin(), signal.end(), 0.0f);
        // Passing this check also guarantees at least one sample for the medians below, since k =
        // 0 is then a region pixel.
        if (roi.size() < 64) {
            ready = false;
            reason = LocalLaserDetector::regionTooSmall;
            return std::nullopt;
        }

        // Global shift: the medians of every 113th region pixel's change.
        std::vector<float> changes[3];
        for (std::size_t k = 0; k < roi.size(); k += 113) {
            const int i = roi[k];
            const std::uint8_t* p = frame.pixel(i % width, i / width);
            changes[0].push_back(static_cast<float>(p[2]) - red[i]);
            changes[1].push_back(static_cast<float>(p[1]) - green[i]);
            changes[2].push_back(static_cast<float>(p[0]) - blue[i]);
        }
        for (int c = 0; c < 3; ++c) {
            std::sort(changes[c].begin(), changes[c].end());
            // With an even number of samples this takes the upper of the two middle values. A
            // region of 227 pixels gives samples at 0, 113 and 226, and the median is the one at
            // index 1.
            shift[c] = changes[c][changes[c].size() / 2];
        }

        // Signal and the count of changed pixels.
        int changed = 0;
        for (const int i : roi) {
            const std::uint8_t* p = frame.pixel(i % width, i / width);
            const float dR = static_cast<float>(p[2]) - red[i] - shift[0];
            const float dG = static_cast<float>(p[1]) - green[i] - shift[1];
            const float dB = static_cast<float>(p[0]) - blue[i] - shift[2];
            // Red's rise counts only beyond the larger of the green and blue rises: rises of 40, 5
            // and 3 give 35, while an equal brightening of all three gives 0.
            signal[i] = dR - std::max(dG, dB);
            if (std::fabs(dR) + std::fabs(dG) + std::fabs(dB) > 100) ++changed;
        }
        // Integer division: in a region of 100 pixels the limit is 33, so the 34th changed pixel
        // makes the change large. The shift is already taken off, so an even change of exposure
        // does not count.
        const bool largeChange = changed > static_cast<int>(roi.size()) / 3;

        // Summed-area table over the region's box grown by 8.
        std::fill(integral.begin(), integral.end(), 0.0f);
        // The table has one extra row and column, so a box touching the frame's edge needs no
        // special case. The entries just above and left of the filled part must be zero, which the
        // fill ensures.
        const int stride = width + 1;
        const int firstColumn = std::max(left - 8, 0);
        for (int row = std::max(top - 8, 0); row <= std::min(bottom + 8, height - 1); ++row) {
            float running = 0;
            for (int column = firstColumn; column <= std::min(right + 8, width - 1); ++column) {
                running += signal[row * width + column];
                integral[(row + 1) * stride + column + 1] = integral[row * stride + column + 1] + running;
            }
        }

        evidencePixels = 0;
        ++frames;
        // The frame that rebuilt the model counts as the first learning frame.
        ready = frames >= LocalLaserDetector::learningFrames;
        const float f = filterStrength;
        // A frame with halved chroma shows a small spot's redness weakly: half the
        // dominance minimum and signal floor; the red rise keeps the full floor.
        const float colourScale = frame.chroma == ChromaResolution::halved ? 0.5f : 1.0f;
        // At the default strength of 0.5 with full chroma the limits are: dominance 18, rise and
        // noise floors 10, noise cap 40, noise multiplier 3, relative fraction 0.55 and tracker
        // area 16.
        const float dominanceMinimum = (28 * f + 4) * colourScale;
        const float riseFloor = 6 + 8 * f;
        const float noiseFloor = riseFloor * colourScale;
        const float noiseCap = 36 + 8 * f;
        const float noiseMultiplier = 2.2f + 1.6f * f;
        const float relativeFraction = 0.45f + 0.2f * f;
        const int trackerMinimumArea = static_cast<int>(std::round(16 * f + 8));
        // While learning or after a large change the background catches up faster: a difference of
        // 100 shrinks to 65 in one frame, against 88 at the slow rate.
        const float rate = frames < LocalLaserDetector::learningFrames || largeChange ? 0.35f : 0.12f;

        // Copied before the loop below overwrites the background, because the centre weights also
        // read neighbours that have learned by then.
        const std::vector<float> measuredRed = red, measuredGreen = green, measuredBlue = blue;
        for (const int i : roi) {
            const int row = i / width;
            const int column = i % width;
            const std::uint8_t* p = frame.pixel(column, row);
            const int R = p[2];
            const int G = p[1];
            const int B = p[0];
            // A fresh variance of 16 gives 4 * 3 = 12 at the default strength, which lies between
            // the floor of 10 and the cap of 40.
            const float noise = std::max(std::min(std::sqrt(variance[i]) * noiseMultiplier, noiseCap), noiseFloor);
            const int boxTop = std::max(row - 8, 0);
            const int boxBottom = std::min(row + 8, height - 1);
            const int boxLeft = std::max(column - 8, 0);
            const int boxRight = std::min(column + 8, width - 1);
            const float boxSum = integral[(boxBottom + 1) * stride + boxRight + 1] -
                                 integral[boxTop * stride + boxRight + 1] - integral[(boxBottom + 1) * stride + boxLeft] +
                                 integral[boxTop * stride + boxLeft];
            // Divides by every pixel of the clipped box, including those outside the region, whose
            // signal is 0. At the frame's corner the box is 9 x 9.
            const float boxMean = boxSum / static_cast<float>((boxBottom - boxTop + 1) * (boxRight - boxLeft + 1));
            // A negative mean counts as 0, so surroundings that lost red cannot raise the excess.
            const float excess = signal[i] - std::max(boxMean, 0.0f);
            // The excess test turns down broad red changes. With noise 12 and signal 40 the excess
            // must pass 22: a box mean of 5 leaves 35 and passes, a mean of 20 leaves 20 and
            // fails.
            if (ready && !largeChange && static_cast<float>(R - std::max(G, B)) >= dominanceMinimum &&
                static_cast<float>(R) - red[i] - shift[0] > std::max(noise, riseFloor) && signal[i] > noise &&
                excess > std::max(noise, relativeFraction * signal[i])) {
                // 64 stands for an excess equal to the noise, so 35 over a noise of 12 gives 186;
                // about four times the noise reaches the ceiling of 255.
                evidence[i] = static_cast<std::uint8_t>(std::clamp(excess * 64 / noise, 1.0f, 255.0f));
                ++evidencePixels;
                // Evidence pixels skip the learning below, otherwise a spot that stays would fade
                // into the background.
                continue;
            }
            // The shift is not taken off here, so the background itself follows slow changes of
            // light.
            red[i] = red[i] + (static_cast<float>(R) - red[i]) * rate;
            green[i] = green[i] + (static_cast<float>(G) - green[i]) * rate;
            blue[i] = blue[i] + (static_cast<float>(B) - blue[i]) * rate;
            // The cap of 225 keeps one strong outlier from raising the noise limit for long. This
            // rate stays the same while learning.
            variance[i] = 0.95f * variance[i] + 0.05f * std::min(signal[i] * signal[i], 225.0f);
        }

        // With halved chroma an evidence pixel weighs in the centre by the square
        // of its brightness rise less the mean rise of the region pixels on its
        // 17 x 17 box's border, at least 1, against the model the frame met.
        const auto brightnessRise = [&](int x, int y) {
            const std::uint8_t* p = frame.pixel(x, y);
            const int k = y * width + x;
            return 0.299f * (static_cast<float>(p[2]) - measuredRed[k]) +
                   0.587f * (static_cast<float>(p[1]) - measuredGreen[k]) +
                   0.114f * (static_cast<float>(p[0]) - measuredBlue[k]);
        };
        for (const int i : roi) {
            if (frame.chroma != ChromaResolution::halved || evidence[i] == 0) continue;
            const int row = i / width;
            const int column = i % width;
            float around = 0;
            int count = 0;
            for (int y = row - 8; y <= row + 8; ++y) {
                for (int x = column - 8; x <= column + 8; ++x) {
                    const bool border = y == row - 8 || y == row + 8 || x == column - 8 || x == column + 8;
                    // Outside the region the model holds zeros, so a rise there would be the plain
                    // brightness and spoil the mean.
                    if (!border || x < 0 || y < 0 || x >= width || y >= height || !inRegion[y * width + x]) continue;
                    around += brightnessRise(x, y);
                    ++count;
                }
            }
            const float rise = brightnessRise(column, row) - (count > 0 ? around / static_cast<float>(count) : 0.0f);
            // A rise of 5 weighs 25, while anything at or below 1 weighs 1. Other entries keep
            // their older values, so a weight is current only where the evidence is not zero.
            centreWeights[i] = std::max(rise, 1.0f) * std::max(rise, 1.0f);
        }

        const auto inside = [&mapping](double x, double y) { return mapping.map({x, y}).has_value(); };
        // The tracker also runs on learning and large-change frames, with evidence that is all
        // zero; any spot it gives then is kept as the last candidate but not returned.
        const std::optional<LaserSpot> spot = tracker.detect(
            frame, LaserSpotSearch{.redMinimum = 184,
                                   .dominanceMinimum = 75,
                                   .minArea = trackerMinimumArea,
                                   .maxArea = 4200,
                                   .brightRiseMinimum = 14,
                                   .brightChromaRiseMinimum = 8,
                                   .stationEvidence = evidence,
                                   .centreWeights = frame.chroma == ChromaResolution::halved
                                                        ? std::span<const float>(centreWeights)
                                                        : std::span<const float>(),
                                   .relativeEvidence = true,
                                   .minimumNeutralArea = 24,
                                   .minimumSignalArea = 4,
                                   .strongRedDominance = 255,
                                   .observeComponent = std::nullopt,
                                   .inside = inside});
        if (spot) {
            lastCandidate = spot;
            candidateTime = time;
        }
        reason = !ready ? LocalLaserDetector::learningBackground
                 : largeChange ? LocalLaserDetector::largePictureChange
                               : tracker.lastReason();
        return ready && !largeChange ? spot : std::nullopt;
    }

    // Returns true once per pulse, on its first spot. While not ready it leaves the pulse state
    // alone.
    bool newPulse(const std::optional<LaserSpot>& spot, double time) {
        if (!ready) return false;
        if (!spot) {
            // One missed frame at 30 per second is a gap of 0.033 and keeps the pulse; a second
            // miss makes 0.067 and ends it.
            if (time - lastSpot > 0.05) pulseActive = false;
            return false;
        }
        // The gap test covers stretches in which no miss was recorded, such as refused frames,
        // where the pulse would still be marked active.
        const bool started = !pulseActive || time - lastSpot > 0.12;
        pulseActive = true;
        lastSpot = time;
        return started;
    }

    // Keeps the filter strength, so it can be set just before a reset.
    void reset() {
        width = 0;
        height = 0;
        geometry.clear();
        roi.clear();
        red.clear();
        green.clear();
        blue.clear();
        variance.clear();
        signal.clear();
        integral.clear();
        evidence.clear();
        centreWeights.clear();
        inRegion.clear();
        frames = 0;
        tracker.forget();
        pulseActive = false;
        lastSpot = never;
        ready = false;
        reason = LocalLaserDetector::waitingForPicture;
        lastCandidate.reset();
        candidateTime = never;
        priorTime = never;
    }

    // Any finite time less this is plus infinity, which passes every gap limit above.
    static constexpr double never = -std::numeric_limits<double>::infinity();

    int width = 0;
    int height = 0;
    std::vector<double> geometry;
    // Frame indexes of the region's pixels in row order, which decides which ones the shift
    // samples.
    std::vector<int> roi;
    std::vector<float> red, green, blue, variance, signal, integral;
    // Inclusive bounds of the region, meaningful only when it has pixels.
    int left = 0, right = 0, top = 0, bottom = 0;
    int frames = 0;
    LaserSpotTracker tracker;
    bool pulseActive = false;
    double lastSpot = never;
    std::vector<std::uint8_t> evidence;
    std::vector<float> centreWeights;
    std::vector<std::uint8_t> inRegion;
    bool ready = false;
    std::string_view reason = LocalLaserDetector::waitingForPicture;
    float shift[3] = {0, 0, 0};
    int evidencePixels = 0;
    std::optional<LaserSpot> lastCandidate;
    double candidateTime = never;
    double priorTime = never;
    float filterStrength = 0.5f;

private:
    // The current frame becomes the background, so its own changes, shift and signal are all zero.
    void rebuild(const BgraFrame& frame, const NativeScreenMapping& mapping, const std::vector<double>& key) {
        reset();
        width = frame.width;
        height = frame.height;
        geometry = key;
        const std::size_t n = static_cast<std::size_t>(width) * height;
        red.assign(n, 0);
        green.assign(n, 0);
        blue.assign(n, 0);
        signal.assign(n, 0);
        variance.assign(n, 16);
        evidence.assign(n, 0);
        centreWeights.assign(n, 1);
        inRegion.assign(n, 0);
        integral.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
        left = width;
        right = 0;
        top = height;
        bottom = 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const auto picture = mapping.transform(pixelCentre(column, row, width, height));
                // Leaves a margin inside the picture's edges, slightly wider at the bottom.
                if (!picture || !std::isfinite(picture->x) || !std::isfinite(picture->y) || !(picture->x > 0.015) ||
                    !(picture->x < 0.985) || !(picture->y > 0.015) || !(picture->y < 0.975)) {
                    continue;
                }
                const int i = row * width + column;
                roi.push_back(i);
                inRegion[i] = 1;
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                const std::uint8_t* p = frame.pixel(column, row);
                red[i] = p[2];
                green[i] = p[1];
                blue[i] = p[0];
            }
        }
    }
};

}  // namespace tarvona::testing
