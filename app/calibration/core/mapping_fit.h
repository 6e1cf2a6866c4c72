#pragma once

#include <vector>

#include "app/calibration/core/calibration_pair.h"
#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// The fit's message when too few readings agree on one mapping.
inline constexpr const char* inconsistentReadingsMessage = "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.";

// Robust fit of the projective matrix under a fixed radial coefficient: 180
// consensus trials of 4 pairs (1 trial for exactly 4 pairs) drawn from a
// generator seeded with 149 on every call, inliers closer than 0.009, then a
// least-squares refit over the best trial's inliers. Deterministic. Throws
// CalibrationFormatError: "Za mało zmierzonych punktów" (fewer than 4 pairs),
// "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz." (fewer inliers than
// max(4, ⌈0.75 n⌉)), "Punkty nie wyznaczają powierzchni ekranu" (degenerate refit).
ScreenMapping fitMapping(const std::vector<CalibrationPair>& pairs, double aspect, double radial = 0);

// The robust fit whose radial coefficient scores best over all pairs: a coarse
// pass over k = -0.2..0.2 in steps of 0.005, then a fine pass of ±0.005 in steps
// of 0.0005 around the winner. Throws CalibrationFormatError "Korekcja wymaga
// dziewięciu punktów" (fewer than 9 pairs) or "Nie udało się dopasować korekcji".
ScreenMapping fitRadialMapping(const std::vector<CalibrationPair>& pairs, double aspect);

// Whether the fit with the radial coefficient succeeds on these pairs.
bool agreesWithLensCorrection(const std::vector<CalibrationPair>& pairs, double aspect);

}  // namespace tarvona
