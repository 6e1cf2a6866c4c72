/*
 * Prepares grey pictures of parts of a frame in which small QR modules are easier to read. One
 * function takes a region's luma and sharpens it against a blurred copy, the other enlarges a grey
 * picture by interpolation. Both work in whole-number fixed point per pixel and reuse the caller's
 * output buffer.
 */
#include "host/calibration/core/marker_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvona::host {

namespace {

// Binomial weights of 9 taps (deviation sqrt(2) pixels), summing to 256.
constexpr std::array<int, 9> blurWeights{1, 8, 28, 56, 70, 56, 28, 8, 1};
// Taps on each side of the middle one; it has to stay half of the weight count less one, as the
// margins and offsets below rest on it.
constexpr int blurReach = 4;
// sharpened = luma + amount * (luma - blurred), amount = 5 / 2.
constexpr int amountTimesTwo = 5;

}  // namespace

// The blur is split into a pass across and a pass down, 18 products per pixel instead of 81. out
// is emptied before the checks, so a refused region leaves an empty picture and not the previous
// one.
void sharpenedLuma(const BgraFrame& frame, const PixelRegion& region, GreyPicture& out) {
    out.width = out.height = 0;
    out.pixels.clear();
    if (!frame.isReadable() || region.width <= 0 || region.height <= 0 || region.left < 0 || region.top < 0 ||
        region.left + region.width > frame.width || region.top + region.height > frame.height) {
        return;
    }
    // The luma of the region and blurReach more pixels on every side, clamped to the frame.
    const int width = region.width + 2 * blurReach;
    // A region of 100 x 50 is widened to 108 x 58.
    const int height = region.height + 2 * blurReach;
    std::vector<std::uint8_t> luma(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int j = 0; j < height; ++j) {
        const int y = std::clamp(region.top + j - blurReach, 0, frame.height - 1);
        std::uint8_t* row = &luma[static_cast<std::size_t>(j) * width];
        for (int i = 0; i < width; ++i) {
            const std::uint8_t* p = frame.pixel(std::clamp(region.left + i - blurReach, 0, frame.width - 1), y);
            // The weights sum to 1024, so the shift by 10 brings the result back to 0..255.
            row[i] = static_cast<std::uint8_t>((306 * p[2] + 601 * p[1] + 117 * p[0]) >> 10);
        }
    }
    // Rows of the widened picture blurred across, for the region's columns only.
    std::vector<std::int32_t> across(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(height));
    // The extra rows above and below are blurred too, because the pass down reads them.
    for (int j = 0; j < height; ++j) {
        const std::uint8_t* row = &luma[static_cast<std::size_t>(j) * width];
        std::int32_t* sums = &across[static_cast<std::size_t>(j) * region.width];
        for (int i = 0; i < region.width; ++i) {
            std::int32_t sum = 0;
            // Region column i sits at i + 4 in the widened row, so taps i to i + 8 are centred on
            // it.
            for (std::size_t k = 0; k < blurWeights.size(); ++k) sum += blurWeights[k] * row[i + static_cast<int>(k)];
            sums[i] = sum;
        }
    }
    out.width = region.width;
    out.height = region.height;
    out.pixels.resize(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height));
    for (int j = 0; j < region.height; ++j) {
        const std::uint8_t* centre = &luma[static_cast<std::size_t>(j + blurReach) * width + blurReach];
        std::uint8_t* result = &out.pixels[static_cast<std::size_t>(j) * region.width];
        for (int i = 0; i < region.width; ++i) {
            // 65536 times the blurred luma; the difference times 5 / 2 stays well inside 32 bits.
            std::int32_t blurred = 0;
            for (std::size_t k = 0; k < blurWeights.size(); ++k) {
                // In the same way, widened rows j to j + 8 are centred on region row j.
                blurred += blurWeights[k] * across[(static_cast<std::size_t>(j) + k) * region.width + i];
            }
            const std::int32_t detail = centre[i] * 65536 - blurred;
            // Adding 32768 before the shift rounds to nearest. A pixel of 100 over a blur of 90
            // gains 25 and becomes 125; 240 over 200 would reach 340, hence the clamp.
            const std::int32_t value = centre[i] + ((amountTimesTwo * detail / 2 + 32768) >> 16);
            result[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

// out must not be the source itself, as it is resized before the source is read.
void enlarged(const GreyPicture& source, double scale, GreyPicture& out) {
    // The size is cut to whole pixels: 33 at scale 1.5 gives 49.
    out.width = source.width > 0 ? static_cast<int>(source.width * scale) : 0;
    out.height = source.height > 0 ? static_cast<int>(source.height * scale) : 0;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    if (out.width == 0 || out.height == 0) return;
    // The two source columns of each output column and the weight of the right one, in 1/256.
    std::vector<int> left(static_cast<std::size_t>(out.width));
    std::vector<int> rightWeight(static_cast<std::size_t>(out.width));
    for (int i = 0; i < out.width; ++i) {
        // Maps output pixel centres to source positions. At scale 2, column 0 falls at -0.25 and
        // is clamped to 0, column 1 at 0.25 takes weight 64 and column 2 at 0.75 takes 192.
        // Columns are worked out once, as they are the same for each row.
        const double u = std::clamp((i + 0.5) / scale - 0.5, 0.0, source.width - 1.0);
        const int x0 = static_cast<int>(u);
        left[static_cast<std::size_t>(i)] = x0;
        rightWeight[static_cast<std::size_t>(i)] = static_cast<int>(std::lround((u - x0) * 256));
    }
    for (int j = 0; j < out.height; ++j) {
        const double v = std::clamp((j + 0.5) / scale - 0.5, 0.0, source.height - 1.0);
        const int y0 = static_cast<int>(v);
        const int lowerWeight = static_cast<int>(std::lround((v - y0) * 256));
        const std::uint8_t* upper = &source.pixels[static_cast<std::size_t>(y0) * source.width];
        // The last source row has none below it and is blended with itself.
        const std::uint8_t* lower = &source.pixels[static_cast<std::size_t>(std::min(y0 + 1, source.height - 1)) * source.width];
        std::uint8_t* row = &out.pixels[static_cast<std::size_t>(j) * out.width];
        for (int i = 0; i < out.width; ++i) {
            const int x0 = left[static_cast<std::size_t>(i)];
            const int x1 = std::min(x0 + 1, source.width - 1);
            const int right = rightWeight[static_cast<std::size_t>(i)];
            const int top = upper[x0] * (256 - right) + upper[x1] * right;
            const int bottom = lower[x0] * (256 - right) + lower[x1] * right;
            // Two weights in 1/256 multiply to 1/65536, which the shift by 16 removes after
            // rounding.
            row[i] = static_cast<std::uint8_t>((top * (256 - lowerWeight) + bottom * lowerWeight + 32768) >> 16);
        }
    }
}

}  // namespace tarvona::host
