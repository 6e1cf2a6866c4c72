/*
 * Compares camera pixels with what was there before, in two independent ways. testColourRow tests
 * a row against the previous frame's colours and then stores the row in their place. The other
 * functions work on a learned background with a variance per pixel: sweepRun writes the signal and
 * a provisional next model, integralRows turns signals into summed-area rows, and evidenceAt
 * settles the flagged pixels from box sums. learnRun can redo the learning from a stored signal,
 * since the sweep leaves the old model untouched. The arrays belong to the caller; the one thing
 * kept between calls is the cached processor check in sweepRun.
 */
#include "host/detection/core/laser_pixel_kernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace tarvona::laser_kernels {

namespace {

// Channels are held as int so that their differences can go negative.
struct Colour {
    int red;
    int green;
    int blue;
};

// Pixel k read as one 32-bit word: the loops then work on 32-bit lanes only,
// eight pixels to a vector, instead of spilling the registers of 32 bytes.
[[gnu::always_inline]] inline Colour colourAt(const std::uint8_t* pixels, int k) {
    static_assert(std::endian::native == std::endian::little, "blue is the lowest byte of a pixel word");
    std::uint32_t word;
    // The copy puts no alignment demand on `pixels`. Bytes 10, 20, 200, 255 in memory give the
    // word 0xFFC8140A, hence blue 10, green 20 and red 200; the fourth byte is dropped.
    std::memcpy(&word, pixels + 4 * static_cast<std::ptrdiff_t>(k), sizeof word);
    return {static_cast<int>((word >> 16) & 255), static_cast<int>((word >> 8) & 255), static_cast<int>(word & 255)};
}

}  // namespace

// The conditions are 0 or 1 ints joined with & and |, not && and ||, which would bring branches
// into the loop. Each row can be tested once per frame only: a second call would compare the row
// with itself.
[[gnu::target_clones("avx2", "default")]] ColourRowCounts testColourRow(const std::uint8_t* __restrict p, std::uint8_t* __restrict previousRed,
                                                 std::uint8_t* __restrict previousGreen,
                                                 std::uint8_t* __restrict previousBlue,
                                                 std::int16_t* __restrict previousDominance,
                                                 std::int16_t* __restrict redRise, std::uint8_t* __restrict marks,
                                                 int width, const ColourLimits& limitsIn) {
    // The stores in the loop cannot touch a local copy, so the limits need not be loaded again for
    // each pixel.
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

        // The global shift is taken out first: background 100, red 150 and a shift of 10 give a
        // rise of 40.
        const int rise = red - backgroundRed - l.shiftRed;
        bright += l.looking & (rise >= 28);
        // Falls count as well as rises, and this count ignores `looking`, so on a first frame it
        // means nothing.
        changed += (rise >= 36) | (rise <= -36);
        const int dominance = red - std::max(green, blue);
        // The stored dominance is unshifted, so the shift is applied to the present colours only.
        // Red 200, green 60, blue 50 with shifts 10, 5, 5 give 190 - 55 = 135; against a previous
        // dominance of 20 the rise is 115.
        const int dominanceRise =
            (red - l.shiftRed) - std::max(green - l.shiftGreen, blue - l.shiftBlue) - previousDominance[x];
        // Equal brightening of red and green cancels here: both up by 40 gives 0, so white light
        // alone does not pass the chroma limits.
        const int chromaRise = (red - backgroundRed - l.shiftRed) - (green - backgroundGreen - l.shiftGreen);

        // From a background red of 150 upwards little room is left below 255, so such pixels have
        // their own pair of limits.
        const int brightBackground = backgroundRed >= 150;
        const int riseLimit = brightBackground ? l.brightRise : l.darkRise;
        const int chromaLimit = brightBackground ? l.brightChroma : l.darkChroma;
        const int isBright = (red >= l.redFloor) & (rise >= riseLimit) & (chromaRise >= chromaLimit);
        const int isRed =
            (red >= l.redMinimum) & (rise >= 28) & (dominance >= l.dominanceMinimum) & (dominanceRise >= 18);
        // Near the top of the range the three channels come close together and dominance says
        // little; a rise of 100 is asked for instead.
        const int saturated = (red >= 235) & (green >= 220) & (blue >= 220) & (rise >= 100);
        const int saturatedChroma = saturated & (chromaRise >= 16);
        // Saturation without chroma is enough for a possible seed but not for candidateMark, so
        // such a pixel can enlarge a component without counting as a strong one.
        const int possibleSeed = l.looking & (isRed | isBright | saturated);
        possibleSeeds += possibleSeed;
        // Each 0 or 1 is multiplied by its bit. A pixel that is only bright, on a background of
        // 160 while looking, gets 2 + 8 + 4 + 16 = 30. The plain assignment also wipes any
        // seedMark left from the frame before.
        marks[x] = static_cast<std::uint8_t>(((isRed | isBright | saturatedChroma) * candidateMark) |
                                             (possibleSeed * possibleSeedMark) |
                                             ((isBright & brightBackground & !saturatedChroma & !isRed) * brightOnlyMark) |
                                             (((isBright | saturatedChroma) & !isRed) * relativeMark));

        // With channels of 0 to 255 and a shift that is itself a difference of two channels, the
        // rise lies within -510 to 510 and fits 16 bits.
        redRise[x] = static_cast<std::int16_t>(rise);
        // The old entries are overwritten only after every test has read them, and with the raw
        // colours, so the next frame's shift is measured from real levels.
        previousGreen[x] = static_cast<std::uint8_t>(green);
        previousBlue[x] = static_cast<std::uint8_t>(blue);
        previousRed[x] = static_cast<std::uint8_t>(red);
        previousDominance[x] = static_cast<std::int16_t>(dominance);
    }
    return {bright, changed, possibleSeeds};
}

// For signal rows 1, 2 and 3, 4 below a row of zeros, the results are 1, 3 and 4, 10. More than
// four rows would run past `running`.
void integralRows(const float* signal, int signalStride, float* integral, int integralStride, int rows, int count) {
    // Four independent running sums in flight instead of one chain of additions.
    std::array<float, 4> running{};
    for (int k = 0; k < count; ++k) {
        // Rows must go in ascending order within a column: row r + 1 of the table adds to the
        // entry that the step before has just written.
        for (int r = 0; r < rows; ++r) {
            running[static_cast<std::size_t>(r)] += signal[static_cast<std::ptrdiff_t>(r) * signalStride + k];
            integral[static_cast<std::ptrdiff_t>(r + 1) * integralStride + k] =
                integral[static_cast<std::ptrdiff_t>(r) * integralStride + k] + running[static_cast<std::size_t>(r)];
        }
    }
}

namespace {

// A pixel without evidence learns its background at the frame's rate and its
// variance from the signal.
[[gnu::always_inline]] inline void learned(int R, int G, int B, float signal, float& red, float& green, float& blue,
                                           float& variance, float rate) {
    // A rate of 0 leaves the background as it is and 1 replaces it with the pixel. The raw colour
    // is learned, without the frame's shift.
    red = red + (static_cast<float>(R) - red) * rate;
    green = green + (static_cast<float>(G) - green) * rate;
    blue = blue + (static_cast<float>(B) - blue) * rate;
    // The cap equals a signal of 15, so one strong outlier cannot blow up the variance. From
    // variance 4, a signal of 10 gives 3.8 + 5 = 8.8, while a signal of 40 is cut to 225 and gives
    // 3.8 + 11.25 = 15.05.
    variance = 0.95f * variance + 0.05f * std::min(signal * signal, 225.0f);
}

// `kept` where `keep` has all bits set, else `learnt`.
[[gnu::always_inline]] inline float chosen(std::uint32_t keep, float kept, float learnt) {
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(kept) & keep) |
                                (std::bit_cast<std::uint32_t>(learnt) & ~keep));
}

// The signal of a pixel against its background, after the frame's shift.
struct Signal {
    float value;
    int changed;
};

[[gnu::always_inline]] inline Signal signalOf(Colour c, float red, float green, float blue, const EvidenceLimits& l) {
    const float dR = static_cast<float>(c.red) - red - l.shiftRed;
    const float dG = static_cast<float>(c.green) - green - l.shiftGreen;
    const float dB = static_cast<float>(c.blue) - blue - l.shiftBlue;
    // Differences of 60, 10 and -40 give a signal of 50, and their sizes add up to 110, so the
    // pixel counts as changed. The signal is negative where green or blue rose more than red.
    return {dR - std::max(dG, dB), std::fabs(dR) + std::fabs(dG) + std::fabs(dB) > 100};
}

// The first step of one pixel's evidence and its learning into the next model;
// gives its flag.
[[gnu::always_inline]] inline int learnPixel(Colour c, float s, float red, float green, float blue, float variance,
                                             float& nextRed, float& nextGreen, float& nextBlue, float& nextVariance,
                                             const EvidenceLimits& l) {
    // The noise is never below its floor, so a pixel that fails against the
    // floor fails against its noise.
    const int possible = l.looking & (static_cast<float>(c.red - std::max(c.green, c.blue)) >= l.dominanceMinimum) &
                         (static_cast<float>(c.red) - red - l.shiftRed > l.riseFloor) & (s > l.noiseFloor);
    float r = red;
    float g = green;
    float b = blue;
    float v = variance;
    // Learning is worked out in copies for every pixel, flagged or not, and the choice follows;
    // this keeps the loop free of branches.
    learned(c.red, c.green, c.blue, s, r, g, b, v, l.rate);
    // Chosen bit by bit, so that every lane stores: a choice the compiler saw
    // through would become a masked store, which is slow.
    const std::uint32_t keep = 0u - static_cast<std::uint32_t>(possible);
    // A flag of 1 makes `keep` 0xFFFFFFFF and the old entry passes through unchanged; a flag of 0
    // makes it 0 and the learnt value is taken.
    nextRed = chosen(keep, red, r);
    nextGreen = chosen(keep, green, g);
    nextBlue = chosen(keep, blue, b);
    nextVariance = chosen(keep, variance, v);
    return possible;
}

// One pixel of sweepRun.
[[gnu::always_inline]] inline void sweepPixel(const std::uint8_t* pixels, const float* red, const float* green,
                                              const float* blue, const float* variance, float* signal, float* nextRed,
                                              float* nextGreen, float* nextBlue, float* nextVariance,
                                              int* possibleFlags, int k, const EvidenceLimits& l, RunCounts& counts) {
    const Colour c = colourAt(pixels, k);
    const Signal s = signalOf(c, red[k], green[k], blue[k], l);
    signal[k] = s.value;
    counts.changed += s.changed;
    const int flag = learnPixel(c, s.value, red[k], green[k], blue[k], variance[k], nextRed[k], nextGreen[k],
                                nextBlue[k], nextVariance[k], l);
    possibleFlags[k] = flag;
    counts.possible += flag;
}

// The route without AVX2 or with unequal alignment. The pointers are __restrict, so the next model
// must not overlap the old one.
RunCounts sweepRunPlain(const std::uint8_t* __restrict pixels, const float* __restrict red,
                        const float* __restrict green, const float* __restrict blue,
                        const float* __restrict variance, float* __restrict signal, float* __restrict nextRed,
                        float* __restrict nextGreen, float* __restrict nextBlue, float* __restrict nextVariance,
                        int* __restrict possibleFlags, int count, const EvidenceLimits& limitsIn) {
    const EvidenceLimits l = limitsIn;
    RunCounts counts;
    for (int k = 0; k < count; ++k) {
        sweepPixel(pixels, red, green, blue, variance, signal, nextRed, nextGreen, nextBlue, nextVariance,
                   possibleFlags, k, l, counts);
    }
    return counts;
}

// sweepRun eight pixels at a time. The next model and the signal are written
// with streaming stores: a plain store would first read every line it writes,
// and the frame is too large for the cache to keep them anyway. The same IEEE single operations in the same
// order as sweepPixel, operand for operand (max and min keep std::max's and
// std::min's choice between equal values), so the results are the same bits.
[[gnu::target("avx2")]] RunCounts sweepRunStreaming(
    const std::uint8_t* __restrict pixels, const float* __restrict red, const float* __restrict green,
    const float* __restrict blue, const float* __restrict variance, float* __restrict signal,
    float* __restrict nextRed, float* __restrict nextGreen, float* __restrict nextBlue,
    float* __restrict nextVariance, int* __restrict possibleFlags, int count, const EvidenceLimits& limitsIn) {
    const EvidenceLimits l = limitsIn;
    RunCounts counts;
    // One index runs through three loops: single pixels up to the alignment, blocks of eight, then
    // single pixels for the rest. With nextRed 8 bytes past a 32-byte boundary and 33 pixels, they
    // take 6, 24 and 3.
    int k = 0;
    // Up to the first pixel whose entries start a 32-byte half line.
    for (; k < count && reinterpret_cast<std::uintptr_t>(nextRed + k) % 32 != 0; ++k) {
        sweepPixel(pixels, red, green, blue, variance, signal, nextRed, nextGreen, nextBlue, nextVariance,
                   possibleFlags, k, l, counts);
    }
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i one = _mm256_set1_epi32(1);
    // -0.0f has only its sign bit set, so andnot with it clears the sign and gives the absolute
    // value.
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    const __m256 hundred = _mm256_set1_ps(100.0f);
    const __m256 shiftRed = _mm256_set1_ps(l.shiftRed);
    const __m256 shiftGreen = _mm256_set1_ps(l.shiftGreen);
    const __m256 shiftBlue = _mm256_set1_ps(l.shiftBlue);
    const __m256 dominanceMinimum = _mm256_set1_ps(l.dominanceMinimum);
    const __m256 noiseFloor = _mm256_set1_ps(l.noiseFloor);
    const __m256 riseFloor = _mm256_set1_ps(l.riseFloor);
    const __m256 rate = _mm256_set1_ps(l.rate);
    const __m256 keepShare = _mm256_set1_ps(0.95f);
    const __m256 newShare = _mm256_set1_ps(0.05f);
    const __m256 varianceCap = _mm256_set1_ps(225.0f);
    // Turned into a mask of all ones or all zeros, so that it can be combined with the comparison
    // results.
    const __m256 looking = _mm256_castsi256_ps(_mm256_set1_epi32(l.looking ? -1 : 0));
    for (; k + 8 <= count; k += 8) {
        // Inputs are loaded unaligned, because the head loop aligned only the streamed outputs.
        const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 4 * static_cast<std::ptrdiff_t>(k)));
        const __m256i blueLevel = _mm256_and_si256(word, byte);
        const __m256i greenLevel = _mm256_and_si256(_mm256_srli_epi32(word, 8), byte);
        const __m256i redLevel = _mm256_and_si256(_mm256_srli_epi32(word, 16), byte);
        const __m256 R = _mm256_cvtepi32_ps(redLevel);
        const __m256 G = _mm256_cvtepi32_ps(greenLevel);
        const __m256 B = _mm256_cvtepi32_ps(blueLevel);
        const __m256 r = _mm256_loadu_ps(red + k);
        const __m256 g = _mm256_loadu_ps(green + k);
        const __m256 b = _mm256_loadu_ps(blue + k);
        const __m256 v = _mm256_loadu_ps(variance + k);

        const __m256 dR = _mm256_sub_ps(_mm256_sub_ps(R, r), shiftRed);
        const __m256 dG = _mm256_sub_ps(_mm256_sub_ps(G, g), shiftGreen);
        const __m256 dB = _mm256_sub_ps(_mm256_sub_ps(B, b), shiftBlue);
        // _mm256_max_ps gives its second operand for equal values, where std::max gives its first,
        // hence the swapped operands. The difference shows between +0 and -0.
        const __m256 s = _mm256_sub_ps(dR, _mm256_max_ps(dB, dG));  // std::max(dG, dB)
        _mm256_stream_ps(signal + k, s);
        const __m256 change = _mm256_add_ps(_mm256_add_ps(_mm256_andnot_ps(signBit, dR), _mm256_andnot_ps(signBit, dG)),
                                            _mm256_andnot_ps(signBit, dB));
        // movemask gathers one bit per lane and popcount adds them up. The ordered comparison is
        // false for NaN, like > in signalOf.
        counts.changed += std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(change, hundred, _CMP_GT_OQ))));

        const __m256 dominance =
            _mm256_cvtepi32_ps(_mm256_sub_epi32(redLevel, _mm256_max_epi32(greenLevel, blueLevel)));
        const __m256 possible = _mm256_and_ps(
            _mm256_and_ps(looking, _mm256_cmp_ps(dominance, dominanceMinimum, _CMP_GE_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(dR, riseFloor, _CMP_GT_OQ), _mm256_cmp_ps(s, noiseFloor, _CMP_GT_OQ)));
        // Multiplication and addition stay separate, as in `learned`: a fused operation rounds
        // once instead of twice and could change the last bit.
        const __m256 learntRed = _mm256_add_ps(r, _mm256_mul_ps(_mm256_sub_ps(R, r), rate));
        const __m256 learntGreen = _mm256_add_ps(g, _mm256_mul_ps(_mm256_sub_ps(G, g), rate));
        const __m256 learntBlue = _mm256_add_ps(b, _mm256_mul_ps(_mm256_sub_ps(B, b), rate));
        const __m256 learntVariance = _mm256_add_ps(
            _mm256_mul_ps(keepShare, v), _mm256_mul_ps(newShare, _mm256_min_ps(varianceCap, _mm256_mul_ps(s, s))));
        // blendv takes its second value where the mask is set, so flagged lanes keep the old model
        // and the others get the learnt one.
        _mm256_stream_ps(nextRed + k, _mm256_blendv_ps(learntRed, r, possible));
        _mm256_stream_ps(nextGreen + k, _mm256_blendv_ps(learntGreen, g, possible));
        _mm256_stream_ps(nextBlue + k, _mm256_blendv_ps(learntBlue, b, possible));
        _mm256_stream_ps(nextVariance + k, _mm256_blendv_ps(learntVariance, v, possible));
        // The alignment test in sweepRun does not cover the flags, so they get an ordinary
        // unaligned store. The mask is cut down to 1 per lane, the same value that learnPixel
        // gives.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(possibleFlags + k),
                            _mm256_and_si256(_mm256_castps_si256(possible), one));
        counts.possible += std::popcount(static_cast<unsigned>(_mm256_movemask_ps(possible)));
    }
    for (; k < count; ++k) {
        sweepPixel(pixels, red, green, blue, variance, signal, nextRed, nextGreen, nextBlue, nextVariance,
                   possibleFlags, k, l, counts);
    }
    // Streaming stores are ordered before anything that follows.
    _mm_sfence();
    return counts;
}

}  // namespace

RunCounts sweepRun(const std::uint8_t* pixels, const float* red, const float* green, const float* blue,
                   const float* variance, float* signal, float* nextRed, float* nextGreen, float* nextBlue,
                   float* nextVariance, int* possibleFlags, int count, const EvidenceLimits& limits) {
    // The processor is asked once, at the first call, and the answer is kept for later ones.
    static const bool streaming = __builtin_cpu_supports("avx2");
    // The four next-model arrays and the signal share their alignment (they
    // are allocated alike), so one head loop aligns them all.
    const auto phase = [](const float* p) { return reinterpret_cast<std::uintptr_t>(p) % 32; };
    // A streaming store faults on an address that is not a multiple of 32, and the head loop looks
    // at nextRed alone. Arrays with different remainders therefore take the plain loop, which
    // gives the same results.
    const bool aligned = phase(nextRed) == phase(nextGreen) && phase(nextRed) == phase(nextBlue) &&
                         phase(nextRed) == phase(nextVariance) && phase(nextRed) == phase(signal);
    return streaming && aligned ? sweepRunStreaming(pixels, red, green, blue, variance, signal, nextRed, nextGreen,
                                                    nextBlue, nextVariance, possibleFlags, count, limits)
                                : sweepRunPlain(pixels, red, green, blue, variance, signal, nextRed, nextGreen,
                                                nextBlue, nextVariance, possibleFlags, count, limits);
}

// Replaces all `count` entries of the next model and the flags, so an earlier sweep's values are
// gone. The shifts must be those the signal was computed with, because the red rise is worked out
// anew here but the signal is not.
[[gnu::target_clones("avx2", "default")]] int learnRun(
    const std::uint8_t* __restrict pixels, const float* __restrict signal, const float* __restrict red,
    const float* __restrict green, const float* __restrict blue, const float* __restrict variance,
    float* __restrict nextRed, float* __restrict nextGreen, float* __restrict nextBlue,
    float* __restrict nextVariance, int* __restrict possibleFlags, int count, const EvidenceLimits& limitsIn) {
    const EvidenceLimits l = limitsIn;
    int possible = 0;
    for (int k = 0; k < count; ++k) {
        const int flag = learnPixel(colourAt(pixels, k), signal[k], red[k], green[k], blue[k], variance[k],
                                    nextRed[k], nextGreen[k], nextBlue[k], nextVariance[k], l);
        possibleFlags[k] = flag;
        possible += flag;
    }
    return possible;
}

// `red`, `green`, `blue` and `variance` must come in as the sweep left them for a flagged pixel.
// Call it once per pixel, as a second call without evidence would learn the same colour twice.
int evidenceAt(const std::uint8_t* pixel, const float* upper, const float* lower, int boxRows, int left, int right,
               float signal, float& red, float& green, float& blue, float& variance, std::uint8_t& evidence,
               const EvidenceLimits& l) {
    const int R = pixel[2];
    const int G = pixel[1];
    const int B = pixel[0];
    // The floor is applied last and wins over the cap. With a multiplier of 3, a cap of 30 and a
    // floor of 6, variance 16 gives 12, variance 1 gives 6 and variance 225 gives 30.
    const float noise = std::max(std::min(std::sqrt(variance) * l.noiseMultiplier, l.noiseCap), l.noiseFloor);
    // Entry c of a summed-area row covers the columns before c, so columns 2 to 4 are entry 5
    // minus entry 2, and the rows are entries of `lower` minus those of `upper`.
    const float boxSum = lower[right + 1] - upper[right + 1] - lower[left] + upper[left];
    // Needs at least one row and right >= left, or the division is by zero.
    const float boxMean = boxSum / (static_cast<float>(boxRows) * static_cast<float>(right - left + 1));
    // A negative mean counts as 0, so surroundings that lost red cannot lift the excess above the
    // signal itself.
    const float excess = signal - std::max(boxMean, 0.0f);
    // The excess must beat a share of the signal too, which turns down broad red areas. Signal 50,
    // box mean 10, noise 12 and a fraction of 0.6 leave an excess of 40 against max(12, 30), which
    // passes; a box mean of 25 would fail.
    const bool given = l.looking && static_cast<float>(R - std::max(G, B)) >= l.dominanceMinimum &&
                       static_cast<float>(R) - red - l.shiftRed > std::max(noise, l.riseFloor) && signal > noise &&
                       excess > std::max(noise, l.relativeFraction * signal);
    if (!given) {
        evidence = 0;
        learned(R, G, B, signal, red, green, blue, variance, l.rate);
        return 0;
    }
    // Evidence keeps the background as it was, so a spot is never learned.
    evidence = static_cast<std::uint8_t>(std::clamp(excess * 64 / noise, 1.0f, 255.0f));
    return 1;
}

}  // namespace tarvona::laser_kernels
