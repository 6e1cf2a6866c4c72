/*
 * Solves the eight equations by reducing the left columns to the identity, one pivot column at a
 * time, working on its own copy of the matrix.
 */
#include "app/calibration/core/gauss_jordan.h"

#include <cmath>
#include <utility>

#include "app/calibration/core/calibration_failure.h"

namespace tarvona {

std::array<double, 8> solveGaussJordan(NormalMatrix matrix) {
    auto& m = matrix.m;
    for (int i = 0; i < 8; ++i) {
        int pivotRow = i;
        for (int p = i + 1; p < 8; ++p) {
            if (std::abs(m[p][i]) > std::abs(m[pivotRow][i])) pivotRow = p;
        }
        if (pivotRow != i) std::swap(m[i], m[pivotRow]);
        // Kept in a variable because the division below overwrites m[i][i] first; f is saved for
        // the same reason.
        const double pivot = m[i][i];
        if (!std::isfinite(pivot) || std::abs(pivot) < 1e-10) {
            throw CalibrationFormatError("Punkty nie wyznaczają powierzchni ekranu");
        }
        // Columns left of i are already zero in this row.
        for (int k = i; k < 9; ++k) m[i][k] /= pivot;
        for (int j = 0; j < 8; ++j) {
            if (j == i) continue;
            const double f = m[j][i];
            for (int k = i; k < 9; ++k) m[j][k] -= m[i][k] * f;
        }
    }
    std::array<double, 8> solution{};
    for (int i = 0; i < 8; ++i) solution[i] = m[i][8];
    return solution;
}

}  // namespace tarvona
