#include "app/calibration/core/mapping_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/gauss_jordan.h"
#include "engine/core/seeded_random.h"

namespace tarvona {
namespace {

constexpr double inlierDistance = 0.009;
constexpr int consensusTrials = 180;
constexpr std::uint64_t consensusSeed = 149;

// Least squares over every given pair (the normal equations with h8 fixed at 1).
ScreenMapping fitLeastSquares(const std::vector<CalibrationPair>& pairs, double radial, double aspect) {
    const ScreenMapping lens{{}, radial, aspect};
    NormalMatrix m{};
    for (const CalibrationPair& pair : pairs) {
        const NormalPoint q = lens.corrected(pair.camera);
        const double u = pair.screen.x;
        const double v = pair.screen.y;
        const std::array<double, 9> r1{q.x, q.y, 1, 0, 0, 0, -u * q.x, -u * q.y, u};
        const std::array<double, 9> r2{0, 0, 0, q.x, q.y, 1, -v * q.x, -v * q.y, v};
        for (const auto* r : {&r1, &r2}) {
            for (int j = 0; j < 8; ++j) {
                for (int k = 0; k < 9; ++k) m[j][k] += (*r)[j] * (*r)[k];
            }
        }
    }
    const std::array<double, 8> solved = solveGaussJordan(m);
    ScreenMapping mapping{std::vector<double>(solved.begin(), solved.end()), radial, aspect};
    mapping.h.push_back(1);
    return mapping;
}

double squaredDistance(NormalPoint a, NormalPoint b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Four distinct indices in the order they were drawn.
std::vector<CalibrationPair> drawSample(const std::vector<CalibrationPair>& pairs, SeededRandom& random) {
    std::vector<std::size_t> indices;
    while (indices.size() < 4) {
        const auto index = static_cast<std::size_t>(random.nextBelow(pairs.size()));
        if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
    }
    std::vector<CalibrationPair> sample;
    for (std::size_t index : indices) sample.push_back(pairs[index]);
    return sample;
}

}  // namespace

ScreenMapping fitMapping(const std::vector<CalibrationPair>& pairs, double aspect, double radial) {
    const std::size_t n = pairs.size();
    if (n < 4) throw CalibrationFormatError("Za mało zmierzonych punktów");
    SeededRandom random(consensusSeed);
    std::vector<CalibrationPair> best;
    double bestSum = std::numeric_limits<double>::infinity();
    const int trials = n == 4 ? 1 : consensusTrials;
    for (int trial = 0; trial < trials; ++trial) {
        const std::vector<CalibrationPair> sample = drawSample(pairs, random);
        std::optional<ScreenMapping> candidate;
        try {
            candidate = fitLeastSquares(sample, radial, aspect);
        } catch (const CalibrationFormatError&) {
            continue;
        }
        std::vector<CalibrationPair> inliers;
        double sum = 0;
        for (const CalibrationPair& pair : pairs) {
            const auto mapped = candidate->map(pair.camera, false);
            if (!mapped) continue;
            const double squared = squaredDistance(*mapped, pair.screen);
            if (std::sqrt(squared) < inlierDistance) {
                inliers.push_back(pair);
                sum += squared;
            }
        }
        if (inliers.size() > best.size() || (inliers.size() == best.size() && sum < bestSum)) {
            best = std::move(inliers);
            bestSum = sum;
        }
    }
    const std::size_t required = std::max<std::size_t>(4, (3 * n + 3) / 4);
    if (best.size() < required) throw CalibrationFormatError("Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.");
    return fitLeastSquares(best, radial, aspect);
}

ScreenMapping fitRadialMapping(const std::vector<CalibrationPair>& pairs, double aspect) {
    if (pairs.size() < 9) throw CalibrationFormatError("Korekcja wymaga dziewięciu punktów");
    std::optional<ScreenMapping> bestMapping;
    double bestScore = std::numeric_limits<double>::infinity();
    const auto consider = [&](double k) {
        if (std::abs(k) > 0.2) return;
        // The corrected radius must keep growing with the true radius out to the corners.
        if (1 + 3 * k * (aspect * aspect + 1) < 0.2) return;
        std::optional<ScreenMapping> mapping;
        try {
            mapping = fitMapping(pairs, aspect, k);
        } catch (const CalibrationFormatError&) {
            return;
        }
        double score = 0;
        for (const CalibrationPair& pair : pairs) {
            const auto mapped = mapping->map(pair.camera, false);
            score += mapped ? std::min(squaredDistance(*mapped, pair.screen), 0.0025) : 1.0;
        }
        if (score < bestScore) {
            bestMapping = std::move(mapping);
            bestScore = score;
        }
    };
    for (int i = -40; i <= 40; ++i) consider(i * 0.005);
    if (bestMapping) {
        const double winner = bestMapping->radial;
        for (int i = -10; i <= 10; ++i) consider(winner + i * 0.0005);
    }
    if (!bestMapping) throw CalibrationFormatError("Nie udało się dopasować korekcji");
    return *bestMapping;
}

}  // namespace tarvona
