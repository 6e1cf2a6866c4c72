// Measuring one tuning pattern: the camera's mean response per tile, its
// spread, its temporal noise and the delay until the picture changed.
#include <algorithm>
#include <cmath>

#include "host/detection/core/station_vision.h"

namespace tarvona {

namespace {

// The grid sizes in measure round up with + 7 and the cell index divides by 8, so this step cannot
// change without them.
constexpr int gridStep = 8;
constexpr int minimumFrameSamples = 100;
constexpr int framesPerPattern = 12;
constexpr double minimumSpan = 0.35;

// One frame's samples in the tile grid.
struct FrameSamples {
    std::vector<double> sum = std::vector<double>(StationVision::tileChannels, 0);
    std::vector<double> noise = std::vector<double>(StationVision::tileCount, 0);
    std::vector<int> count = std::vector<int>(StationVision::tileCount, 0);
    int samples = 0;
    int clipped = 0;
};

}  // namespace

// Adds one frame to the running pattern. It gives nothing while more frames are needed, a failure
// when the frame size changed, and the pattern's result once completePattern has run.
std::optional<Json> StationVision::measure(const BgraFrame& frame, double time) {
    if (!phase) return std::nullopt;
    if (frame.width != width || frame.height != height) {
        phase.reset();
        return Json{{"ok", false}, {"status", "Rozdzielczość kamery zmieniła się podczas strojenia."}};
    }
    // The negated comparison refuses a repeated, older or NaN time. A frame counted twice would
    // add a noise sample of zero.
    if (!frame.isReadable() || !(time > lastCameraTime)) return std::nullopt;
    lastCameraTime = time;
    if (firstTime == 0) firstTime = time;
    frameCount += 1;

    StationPattern& pattern = *phase;
    // Rounded up so that a partial cell at the edge has its slot: width 1285 gives 161 cells, and
    // the last sampled column, 1284, falls in cell 160.
    const int gridWidth = (width + 7) / 8;
    const int gridHeight = (height + 7) / 8;
    const std::size_t gridValues = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight) * 3;
    std::vector<int> previous = pattern.previousSamples;
    // The first usable frame of a pattern has nothing to be compared with, so it fills the samples
    // but adds no noise.
    const bool temporalNoise = previous.size() == gridValues;
    if (!temporalNoise) previous.assign(gridValues, 0);

    FrameSamples frameSamples;
    for (int y = 4; y < height; y += gridStep) {
        for (int x = 4; x < width; x += gridStep) {
            const int t = tile[static_cast<std::size_t>(y) * width + x];
            if (t < 0) continue;
            const std::uint8_t* p = frame.pixel(x, y);
            const std::size_t cell = (static_cast<std::size_t>(y / 8) * gridWidth + x / 8) * 3;
            for (int c = 0; c < 3; ++c) {
                // Pixel bytes run blue, green, red, so 2 - c makes channel 0 red.
                const int byte = p[2 - c];
                frameSamples.sum[t * 3 + c] += byte;
                // The mean change over the three channels: differences of 3, 0 and 6 add 3 to the
                // tile's noise.
                if (temporalNoise) frameSamples.noise[t] += std::abs(byte - previous[cell + c]) / 3.0;
                previous[cell + c] = byte;
            }
            frameSamples.count[t] += 1;
            frameSamples.samples += 1;
            if (p[2] >= 245) frameSamples.clipped += 1;
        }
    }
    // Leaves before the samples are stored, so the next frame is compared with the last one that
    // had enough of them.
    if (frameSamples.samples < minimumFrameSamples) return std::nullopt;
    pattern.previousSamples = std::move(previous);

    std::vector<double> means(tileChannels, 0);
    for (int t = 0; t < tileCount; ++t) {
        if (frameSamples.count[t] == 0) continue;
        for (int c = 0; c < 3; ++c) means[t * 3 + c] = frameSamples.sum[t * 3 + c] / frameSamples.count[t];
    }

    // Looks for the moment the camera first shows this pattern, against the means of the pattern
    // before. A tile counts by its most changed channel, and the median over tiles must exceed 12
    // levels, so a change in a small part of the picture is not enough. This runs before the
    // settling wait, which would hide the delay.
    if (!pattern.firstChange && baseline) {
        std::vector<double> changes;
        for (int t = 0; t < tileCount; ++t) {
            if (frameSamples.count[t] == 0) continue;
            double change = 0;
            for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(means[t * 3 + c] - (*baseline)[t * 3 + c]));
            changes.push_back(change);
        }
        if (percentile(std::move(changes), 0.5) > 12 && time >= pattern.renderedAt) pattern.firstChange = time;
    }

    const double settle = pattern.name == "white" ? 1.2 : 0.65;
    // Frames before this point still serve the delay search and the next noise comparison, but
    // stay out of the pattern's sums.
    if (time < pattern.renderedAt + settle) return std::nullopt;

    pattern.lastSample = time;
    if (!pattern.firstSample) pattern.firstSample = time;
    pattern.frames += 1;
    for (int t = 0; t < tileCount; ++t) {
        if (frameSamples.count[t] == 0) continue;
        pattern.counts[t] += 1;
        pattern.noiseSum[t] += frameSamples.noise[t] / frameSamples.count[t];
        for (int c = 0; c < 3; ++c) {
            const int i = t * 3 + c;
            pattern.sum[i] += means[i];
            pattern.low[i] = std::min(pattern.low[i], means[i]);
            pattern.high[i] = std::max(pattern.high[i], means[i]);
        }
    }
    // Both limits must be met. At 30 frames a second 12 frames span 0.37 s and suffice; at 60 they
    // span only 0.18 s, so sampling goes on to about 22 frames.
    if (pattern.frames < framesPerPattern || time - *pattern.firstSample < minimumSpan) return std::nullopt;
    return completePattern(frameSamples.clipped, frameSamples.samples);
}

// Averages each tile over the frames that sampled it and closes the pattern. The clipped fraction
// comes from the last frame alone, as only its counts are passed in.
std::optional<Json> StationVision::completePattern(int clippedSamples, int frameSamples) {
    const StationPattern& pattern = *phase;
    std::vector<double> mean(tileChannels, 0);
    std::vector<double> range(tileChannels, 0);
    std::vector<double> redMeans;
    int sampledTiles = 0;
    for (int t = 0; t < tileCount; ++t) {
        const int count = pattern.counts[t];
        if (count == 0) continue;
        sampledTiles += 1;
        for (int c = 0; c < 3; ++c) {
            const int i = t * 3 + c;
            mean[i] = pattern.sum[i] / count;
            // The larger of the spread between frame means and three times the mean noise: means
            // from 100 to 104 with noise 2 give 6, not 4.
            range[i] = std::max(pattern.high[i] - pattern.low[i], 3 * pattern.noiseSum[t] / count);
        }
        redMeans.push_back(mean[t * 3]);
    }
    // Keeps the frame rate below from dividing by zero.
    const double span = std::max(pattern.lastSample - *pattern.firstSample, 0.001);
    Json result{
        {"ok", sampledTiles >= 288},
        {"name", pattern.name},
        {"rgb", pattern.rgb},
        {"mean", mean},
        {"range", range},
        {"counts", pattern.counts},
        {"frames", pattern.frames},
        {"fps", (pattern.frames - 1) / span},
        {"red95", percentile(std::move(redMeans), 0.95)},
        {"clippedFraction", static_cast<double>(clippedSamples) / frameSamples},
        {"noise95", percentile(range, 0.95)},
    };
    if (pattern.firstChange) {
        // A delay outside 0 to 0.8 s is left out of the list whose median finish uses.
        const double d = *pattern.firstChange - pattern.renderedAt;
        if (d > 0 && d < 0.8) delays.push_back(d);
    }
    phases[pattern.name] = result;
    baseline = std::move(mean);
    // Comes last because pattern refers to the object inside phase, which ends here.
    phase.reset();
    return result;
}

}  // namespace tarvona
