#pragma once

#include <array>

namespace tarvona {

// The 8 normal equations of the projective fit with their right-hand side in
// column 9. A plain array: the lens search solves thousands of these.
struct NormalMatrix {
    double m[8][9] = {};
};

// Gauss-Jordan elimination with partial pivoting (ties keep the upper row).
// Throws CalibrationFormatError "Punkty nie wyznaczają powierzchni ekranu" when a
// pivot is not finite or below 1e-10 in magnitude.
std::array<double, 8> solveGaussJordan(NormalMatrix matrix);

}  // namespace tarvona
