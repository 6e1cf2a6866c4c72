#pragma once

#include <cstdint>

// The laser detectors' per-pixel loops. They take unaliased pointers to one
// row or run of pixels and have no branches or calls, so that the compiler
// vectorises them (with AVX2 where the processor has it); this file is built
// without floating-point traps and errno so that it may. Vector lanes do the
// same integer and IEEE single operations in the same order as one pixel at a
// time would: the results do not depend on vectorisation.
namespace tarvona::laser_kernels {

// Marks of the spot tracker's colour pass, one byte per pixel.
constexpr std::uint8_t seedMark = 1;
constexpr std::uint8_t candidateMark = 2;      // red, bright or saturated with chroma
constexpr std::uint8_t brightOnlyMark = 4;     // bright on a bright background, not red; valid on seeds
constexpr std::uint8_t possibleSeedMark = 8;   // a seed if it lies in the projection area
constexpr std::uint8_t relativeMark = 16;      // bright or saturated with chroma, not red

// The fixed limits of one colour-mode tracker call.
struct ColourLimits {
    int redMinimum;
    int dominanceMinimum;
    int redFloor;
    int darkRise;
    int darkChroma;
    int brightRise;
    int brightChroma;
    int shiftRed;
    int shiftGreen;
    int shiftBlue;
    int looking;  // 0 on a first frame
};

struct ColourRowCounts {
    int bright = 0;         // red rose by 28 or more
    int changed = 0;        // red changed by 36 or more
    int possibleSeeds = 0;  // red, bright or saturated
};

// One row of the tracker's colour pass: every pixel's tests, its marks (all but
// seedMark) and its red rise, and the previous-frame lists overwritten with it.
ColourRowCounts testColourRow(const std::uint8_t* pixels, std::uint8_t* previousRed, std::uint8_t* previousGreen,
                              std::uint8_t* previousBlue, std::int16_t* previousDominance, std::int16_t* redRise,
                              std::uint8_t* marks, int width, const ColourLimits& limits);

// The summed-area rows of `rows` (1..4) rows of `count` signals: each entry is
// the entry above plus the running sum of its row. Row r of `signal` goes to
// integral + (r + 1) * integralStride, whose row above is already filled.
void integralRows(const float* signal, int signalStride, float* integral, int integralStride, int rows, int count);

// The local detector's thresholds for one frame.
struct EvidenceLimits {
    float dominanceMinimum;
    float noiseFloor;
    float riseFloor;   // the red rise beats max(noise, riseFloor); riseFloor >= noiseFloor
    float noiseCap;
    float noiseMultiplier;
    float relativeFraction;
    float rate;        // background learning rate
    float shiftRed;    // the frame's global shift
    float shiftGreen;
    float shiftBlue;
    int looking;       // 1 when evidence can be given this frame
};

// How many pixels of a run changed and how many may receive evidence.
struct RunCounts {
    int changed = 0;   // by more than 100 over the three channels
    int possible = 0;  // flagged for evidenceAt
};

// The local detector's sweep over the `count` region pixels of one run: each
// pixel's red signal against the background `red`, `green`, `blue` (written to
// `signal`), whether it changed, and the first step of its evidence: a pixel
// whose signal, red rise or dominance is too weak for evidence at any noise
// gets flag 0 and its background and variance learned into the next model;
// every other pixel goes to the next model unchanged, with flag 1, for
// evidenceAt. The model is read from one set of arrays and written to another,
// so that a frame can learn again from the same model under other limits.
RunCounts sweepRun(const std::uint8_t* pixels, const float* red, const float* green, const float* blue,
                   const float* variance, float* signal, float* nextRed, float* nextGreen, float* nextBlue,
                   float* nextVariance, int* possibleFlags, int count, const EvidenceLimits& limits);

// The learning part of sweepRun alone, from the signal it wrote.
int learnRun(const std::uint8_t* pixels, const float* signal, const float* red, const float* green,
             const float* blue, const float* variance, float* nextRed, float* nextGreen, float* nextBlue,
             float* nextVariance, int* possibleFlags, int count, const EvidenceLimits& limits);

// One pixel that sweepRun or learnRun left (scalar: such pixels are few): its evidence against its noise and its 17 x 17
// box (columns left..right, `boxRows` rows, between the summed-area rows
// `upper` and `lower`), or, without evidence, its background and variance
// learned further. Gives 1 for evidence, else 0.
int evidenceAt(const std::uint8_t* pixel, const float* upper, const float* lower, int boxRows, int left, int right,
               float signal, float& red, float& green, float& blue, float& variance, std::uint8_t& evidence,
               const EvidenceLimits& limits);

}  // namespace tarvona::laser_kernels
