#pragma once

#include <cstddef>
#include <string>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/native_screen_mapping.h"

namespace tarvona::host {

// How bright the red channel of the projected picture is in one frame.
struct ExposureSample {
    static constexpr int gridStep = 8;         // every 8th pixel of every 8th row
    static constexpr double innerLow = 0.08;   // kept: picture points strictly inside
    static constexpr double innerHigh = 0.92;  // 0.08..0.92 on both axes
    static constexpr int clippedRed = 245;

    std::size_t samples = 0;
    std::size_t clipped = 0;
    int red95 = 0;  // the sample at index (samples - 1) * 95 / 100 in ascending order

    double clippedFraction() const { return samples ? static_cast<double>(clipped) / samples : 0.0; }
};

// Samples the red bytes of the frame's pixels that the mapping puts well inside
// the shown picture.
ExposureSample sampleProjectedRed(const BgraFrame& frame, const NativeScreenMapping& mapping);

struct ExposureVerdict {
    bool ok = false;
    std::string status;
};

// The verdict over the worst red95 and clipped fraction of the measured frames:
// a laser spot can still stand out below 221 and below 1 % clipped.
ExposureVerdict exposureVerdict(int worstRed, double worstClipped);

}  // namespace tarvona::host
