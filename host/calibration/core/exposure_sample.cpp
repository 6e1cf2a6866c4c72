/*
 * Rates how bright the shown picture looks to the camera in red. One function walks a coarse grid
 * over a frame, keeps the pixels that the mapping puts well inside the picture and gathers their
 * red bytes in a histogram; the other turns the worst figures of several frames into a yes or no
 * with a status text for the user.
 */
#include "host/calibration/core/exposure_sample.h"

#include <array>

namespace tarvona::host {

ExposureSample sampleProjectedRed(const BgraFrame& frame, const NativeScreenMapping& mapping) {
    ExposureSample result;
    if (!frame.isReadable()) return result;
    std::array<std::size_t, 256> histogram{};
    for (int y = 0; y < frame.height; y += ExposureSample::gridStep) {
        for (int x = 0; x < frame.width; x += ExposureSample::gridStep) {
            const auto picture = mapping.map({static_cast<double>(x) / frame.width, static_cast<double>(y) / frame.height});
            // The range test is written as a negated "inside", so a NaN coordinate is skipped as
            // well.
            if (!picture || !(picture->x > ExposureSample::innerLow && picture->x < ExposureSample::innerHigh &&
                              picture->y > ExposureSample::innerLow && picture->y < ExposureSample::innerHigh)) {
                continue;
            }
            const std::uint8_t red = frame.pixel(x, y)[2];
            ++histogram[red];
            ++result.samples;
            if (red >= ExposureSample::clippedRed) ++result.clipped;
        }
    }
    // Without samples, samples - 1 would wrap around, as the count is unsigned.
    if (result.samples == 0) return result;
    // Zero-based rank of the 95th percentile: 101 samples give 100 * 95 / 100 = 95, the 96th
    // smallest value, which is why the loop stops once seen exceeds index.
    const std::size_t index = (result.samples - 1) * 95 / 100;
    std::size_t seen = 0;
    for (int value = 0; value < 256; ++value) {
        seen += histogram[static_cast<std::size_t>(value)];
        if (seen > index) {
            result.red95 = value;
            break;
        }
    }
    return result;
}

// Both limits are exclusive: 220 with 0.009 passes, while 221 or exactly 0.01 fails.
ExposureVerdict exposureVerdict(int worstRed, double worstClipped) {
    if (worstRed < 221 && worstClipped < 0.01) return {true, "Ekspozycja przygotowana do detekcji."};
    return {false, "Biała plansza nadal jest zbyt jasna w kamerze (R95: " + std::to_string(worstRed) +
                       "/255). Potrzebne jest zmniejszenie ekspozycji w sterowniku kamery lub jasności ekranu, a "
                       "następnie ponowna kalibracja."};
}

}  // namespace tarvona::host
