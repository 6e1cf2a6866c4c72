#pragma once

#include <array>

namespace tarvona {

// The 8 normal equations of the projective fit with their right-hand side in
// column 9.
using NormalMatrix = std::array<std::array<double, 9>, 8>;

// Gauss-Jordan elimination with partial pivoting (ties keep the upper row).
// Throws CalibrationFormatError "Punkty nie wyznaczają powierzchni ekranu" when a
// pivot is not finite or below 1e-10 in magnitude.
std::array<double, 8> solveGaussJordan(NormalMatrix m);

}  // namespace tarvona
