#include "host/detection/core/laser_pixel_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tarvona::laser_kernels {

[[gnu::target_clones("avx2", "default")]] ColourRowCounts testColourRow(const std::uint8_t* __restrict p, std::uint8_t* __restrict previousRed,
                                                 std::uint8_t* __restrict previousGreen,
                                                 std::uint8_t* __restrict previousBlue,
                                                 std::int16_t* __restrict previousDominance,
                                                 std::int16_t* __restrict redRise, std::uint8_t* __restrict marks,
                                                 int width, const ColourLimits& limitsIn) {
    const ColourLimits l = limitsIn;
    int bright = 0;
    int changed = 0;
    int possibleSeeds = 0;
    for (int x = 0; x < width; ++x) {
        const int blue = p[4 * x];
        const int green = p[4 * x + 1];
        const int red = p[4 * x + 2];
        const int backgroundRed = previousRed[x];
        const int backgroundGreen = previousGreen[x];

        const int rise = red - backgroundRed - l.shiftRed;
        bright += l.looking & (rise >= 28);
        changed += (rise >= 36) | (rise <= -36);
        const int dominance = red - std::max(green, blue);
        const int dominanceRise =
            (red - l.shiftRed) - std::max(green - l.shiftGreen, blue - l.shiftBlue) - previousDominance[x];
        const int chromaRise = (red - backgroundRed - l.shiftRed) - (green - backgroundGreen - l.shiftGreen);

        const int brightBackground = backgroundRed >= 150;
        const int riseLimit = brightBackground ? l.brightRise : l.darkRise;
        const int chromaLimit = brightBackground ? l.brightChroma : l.darkChroma;
        const int isBright = (red >= l.redFloor) & (rise >= riseLimit) & (chromaRise >= chromaLimit);
        const int isRed =
            (red >= l.redMinimum) & (rise >= 28) & (dominance >= l.dominanceMinimum) & (dominanceRise >= 18);
        const int saturated = (red >= 235) & (green >= 220) & (blue >= 220) & (rise >= 100);
        const int saturatedChroma = saturated & (chromaRise >= 16);
        const int possibleSeed = l.looking & (isRed | isBright | saturated);
        possibleSeeds += possibleSeed;
        marks[x] = static_cast<std::uint8_t>(((isRed | isBright | saturatedChroma) * candidateMark) |
                                             (possibleSeed * possibleSeedMark) |
                                             ((isBright & brightBackground & !saturatedChroma & !isRed) * brightOnlyMark) |
                                             (((isBright | saturatedChroma) & !isRed) * relativeMark));

        redRise[x] = static_cast<std::int16_t>(rise);
        previousGreen[x] = static_cast<std::uint8_t>(green);
        previousBlue[x] = static_cast<std::uint8_t>(blue);
        previousRed[x] = static_cast<std::uint8_t>(red);
        previousDominance[x] = static_cast<std::int16_t>(dominance);
    }
    return {bright, changed, possibleSeeds};
}

[[gnu::target_clones("avx2", "default")]] int signalRun(const std::uint8_t* __restrict pixels, const float* __restrict red,
                                 const float* __restrict green, const float* __restrict blue,
                                 float* __restrict signal, int count, float shiftRed, float shiftGreen,
                                 float shiftBlue) {
    int changed = 0;
    for (int k = 0; k < count; ++k) {
        const float dR = static_cast<float>(pixels[4 * k + 2]) - red[k] - shiftRed;
        const float dG = static_cast<float>(pixels[4 * k + 1]) - green[k] - shiftGreen;
        const float dB = static_cast<float>(pixels[4 * k]) - blue[k] - shiftBlue;
        signal[k] = dR - std::max(dG, dB);
        changed += std::fabs(dR) + std::fabs(dG) + std::fabs(dB) > 100;
    }
    return changed;
}

void integralRows(const float* signal, int signalStride, float* integral, int integralStride, int rows, int count) {
    // Four independent running sums in flight instead of one chain of additions.
    std::array<float, 4> running{};
    for (int k = 0; k < count; ++k) {
        for (int r = 0; r < rows; ++r) {
            running[static_cast<std::size_t>(r)] += signal[static_cast<std::ptrdiff_t>(r) * signalStride + k];
            integral[static_cast<std::ptrdiff_t>(r + 1) * integralStride + k] = running[static_cast<std::size_t>(r)];
        }
    }
}

[[gnu::target_clones("avx2", "default")]] void addRowAbove(const float* __restrict above, float* __restrict row, int count) {
    for (int k = 0; k < count; ++k) row[k] = above[k] + row[k];
}

namespace {

// One region pixel with the clipped columns `left`..`right` of its box.
[[gnu::always_inline]] inline int evidencePixel(const std::uint8_t* __restrict pixel, const float* __restrict upper,
                                                const float* __restrict lower, float boxRows, int left, int right,
                                                float signal, float& red, float& green, float& blue, float& variance,
                                                std::uint8_t& evidence, const EvidenceLimits& l) {
    const int R = pixel[2];
    const int G = pixel[1];
    const int B = pixel[0];
    const float backgroundRed = red;
    const float backgroundGreen = green;
    const float backgroundBlue = blue;
    const float learnedVariance = variance;
    const float noise =
        std::max(std::min(std::sqrt(learnedVariance) * l.noiseMultiplier, l.noiseCap), l.noiseFloor);
    const float boxSum = lower[right + 1] - upper[right + 1] - lower[left] + upper[left];
    const float boxMean = boxSum / (boxRows * static_cast<float>(right - left + 1));
    const float excess = signal - std::max(boxMean, 0.0f);
    const int given = l.looking & (static_cast<float>(R - std::max(G, B)) >= l.dominanceMinimum) &
                      (static_cast<float>(R) - backgroundRed - l.shiftRed > noise) & (signal > noise) &
                      (excess > std::max(noise, l.relativeFraction * signal));
    const std::uint8_t strength = static_cast<std::uint8_t>(std::clamp(excess * 64 / noise, 1.0f, 255.0f));
    evidence = given ? strength : 0;
    // Evidence keeps the background as it was, so a spot is never learned.
    const float learnedRed = backgroundRed + (static_cast<float>(R) - backgroundRed) * l.rate;
    const float learnedGreen = backgroundGreen + (static_cast<float>(G) - backgroundGreen) * l.rate;
    const float learnedBlue = backgroundBlue + (static_cast<float>(B) - backgroundBlue) * l.rate;
    const float updatedVariance = 0.95f * learnedVariance + 0.05f * std::min(signal * signal, 225.0f);
    red = given ? backgroundRed : learnedRed;
    green = given ? backgroundGreen : learnedGreen;
    blue = given ? backgroundBlue : learnedBlue;
    variance = given ? learnedVariance : updatedVariance;
    return given;
}

}  // namespace

[[gnu::target_clones("avx2", "default")]] int evidenceRun(const std::uint8_t* __restrict pixels, const float* __restrict upper,
                                   const float* __restrict lower, const float* __restrict signal,
                                   float* __restrict red, float* __restrict green, float* __restrict blue,
                                   float* __restrict variance, std::uint8_t* __restrict evidence, int first, int last,
                                   int width, int boxRows, const EvidenceLimits& limitsIn) {
    const EvidenceLimits l = limitsIn;
    const float rows = static_cast<float>(boxRows);
    int given = 0;
    const auto pixel = [&](int c, int left, int right) {
        given += evidencePixel(pixels + 4 * c, upper, lower, rows, left, right, signal[c], red[c], green[c], blue[c],
                               variance[c], evidence[c], l);
    };
    // Columns whose box is clipped at the frame's sides, then the rest.
    const int insideFirst = std::max(first, 8);
    const int insideLast = std::min(last, width - 9);
    int c = first;
    for (; c <= last && c < insideFirst; ++c) pixel(c, std::max(c - 8, 0), std::min(c + 8, width - 1));
    for (; c <= insideLast; ++c) pixel(c, c - 8, c + 8);
    for (; c <= last; ++c) pixel(c, std::max(c - 8, 0), std::min(c + 8, width - 1));
    return given;
}

}  // namespace tarvona::laser_kernels
