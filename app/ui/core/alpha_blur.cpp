#include "app/ui/core/alpha_blur.h"

#include <array>
#include <cmath>
#include <vector>

namespace tarvona {

namespace {

// Widths of three successive box blurs whose combination is close to a Gaussian
// of the given sigma (the widths are odd and differ by at most two).
std::array<int, 3> boxWidths(double sigma) {
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double lowerCount =
        (12 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) / (-4.0 * lower - 4);
    const long rounded = std::lround(lowerCount);
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i) widths[std::size_t(i)] = i < rounded ? lower : upper;
    return widths;
}

// One box blur of `count` samples `step` apart, through a scratch copy.
void boxPass(std::uint8_t* samples, int count, int step, int width, std::vector<std::uint8_t>& scratch) {
    const int radius = width / 2;
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = samples[std::ptrdiff_t(i) * step];
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i) sum += scratch[std::size_t(i)];
    for (int i = 0; i < count; ++i) {
        samples[std::ptrdiff_t(i) * step] = static_cast<std::uint8_t>((sum + width / 2) / width);
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < count) sum += scratch[std::size_t(entering)];
        if (leaving >= 0) sum -= scratch[std::size_t(leaving)];
    }
}

}  // namespace

void blurAlpha(std::uint8_t* alpha, int width, int height, int stride, double sigmaX, double sigmaY) {
    if (alpha == nullptr || width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> scratch;
    if (std::isfinite(sigmaX) && sigmaX >= 0.5) {
        for (const int box : boxWidths(sigmaX)) {
            for (int y = 0; y < height; ++y) boxPass(alpha + std::ptrdiff_t(y) * stride, width, 1, box, scratch);
        }
    }
    if (std::isfinite(sigmaY) && sigmaY >= 0.5) {
        for (const int box : boxWidths(sigmaY)) {
            for (int x = 0; x < width; ++x) boxPass(alpha + x, height, stride, box, scratch);
        }
    }
}

}  // namespace tarvona
