/*
 * Finds the projective matrix that carries lens-corrected camera points to screen points even when
 * some pairs are wrong. fitMapping solves samples of four pairs, collects for each solution the
 * pairs that land close enough, and solves again over the largest agreeing group. fitRadialMapping
 * repeats this for many radial coefficients and keeps the one with the lowest capped error over
 * all pairs. A CalibrationFormatError from a single sample or coefficient is caught and only skips
 * that candidate.
 */
#include "app/calibration/core/mapping_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/gauss_jordan.h"
#include "engine/core/seeded_random.h"

namespace tarvona {
namespace {

// In the units of the pairs' screen points; the comparison is strict.
constexpr double inlierDistance = 0.009;
constexpr int consensusTrials = 180;
constexpr std::uint64_t consensusSeed = 149;

using Coefficients = std::array<double, 9>;

// The pairs of one fit with their camera points lens-corrected once. The search
// runs thousands of small fits, so nothing below allocates per trial.
struct CorrectedPairs {
    // The three vectors run in parallel: one index means the same pair in each, and samples and
    // inlier lists hold such indices.
    std::vector<NormalisedPoint> corrected;
    std::vector<NormalisedPoint> screen;
    std::vector<bool> finite;  // the camera point can be mapped at all

    CorrectedPairs(const std::vector<CalibrationPair>& pairs, double radial, double aspect) {
        for (const CalibrationPair& pair : pairs) {
            corrected.push_back(ScreenMapping::corrected(pair.camera, radial, aspect));
            screen.push_back(pair.screen);
            finite.push_back(std::isfinite(pair.camera.x) && std::isfinite(pair.camera.y));
        }
    }
    std::size_t size() const { return screen.size(); }
};

// Least squares over the chosen pairs (the normal equations with h8 fixed at 1).
template <typename Indices>
Coefficients fitLeastSquares(const CorrectedPairs& pairs, const Indices& chosen) {
    NormalMatrix normal;
    auto& m = normal.m;
    for (std::size_t index : chosen) {
        const NormalisedPoint q = pairs.corrected[index];
        const double u = pairs.screen[index].x;
        const double v = pairs.screen[index].y;
        // From u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), multiplied out so that it is linear in
        // h; the ninth entry is the right-hand side. Each pair gives two rows, so four pairs are
        // the least that can fix the eight unknowns.
        const double r1[9] = {q.x, q.y, 1, 0, 0, 0, -u * q.x, -u * q.y, u};
        const double r2[9] = {0, 0, 0, q.x, q.y, 1, -v * q.x, -v * q.y, v};
        for (const double* r : {r1, r2}) {
            for (int j = 0; j < 8; ++j) {
                for (int k = 0; k < 9; ++k) m[j][k] += r[j] * r[k];
            }
        }
    }
    const std::array<double, 8> solved = solveGaussJordan(normal);
    Coefficients h{};
    std::copy(solved.begin(), solved.end(), h.begin());
    h[8] = 1;
    return h;
}

// Squared distance from the pair's screen point, or nothing when it cannot be mapped.
std::optional<double> squaredMiss(const Coefficients& h, const CorrectedPairs& pairs, std::size_t index) {
    // Nothing instead of a large distance, so that such a pair can never count as an inlier.
    if (!pairs.finite[index]) return std::nullopt;
    const auto mapped = ScreenMapping::project(h.data(), pairs.corrected[index], false);
    if (!mapped) return std::nullopt;
    const double dx = mapped->x - pairs.screen[index].x;
    const double dy = mapped->y - pairs.screen[index].y;
    return dx * dx + dy * dy;
}

// Four distinct indices in the order they were drawn.
std::array<std::size_t, 4> drawSample(std::size_t count, SeededRandom& random) {
    std::array<std::size_t, 4> sample{};
    std::size_t drawn = 0;
    while (drawn < 4) {
        const auto index = static_cast<std::size_t>(random.nextBelow(count));
        // A repeated index is drawn again, so the loop ends only if count is at least 4;
        // fitMapping checks that before it draws.
        if (std::find(sample.begin(), sample.begin() + drawn, index) == sample.begin() + drawn) sample[drawn++] = index;
    }
    return sample;
}

}  // namespace

ScreenMapping fitMapping(const std::vector<CalibrationPair>& pairs, double aspect, double radial) {
    const std::size_t n = pairs.size();
    if (n < 4) throw CalibrationFormatError("Za mało zmierzonych punktów");
    const CorrectedPairs corrected(pairs, radial, aspect);
    // Seeded anew in each call, so fitRadialMapping tests every coefficient on the same sequence
    // of samples and the scores do not differ by the luck of the draw.
    SeededRandom random(consensusSeed);
    std::vector<std::size_t> best;
    std::vector<std::size_t> inliers;
    best.reserve(n);
    inliers.reserve(n);
    double bestSum = std::numeric_limits<double>::infinity();
    // With exactly four pairs every sample is the same set, so more trials would add nothing.
    const int trials = n == 4 ? 1 : consensusTrials;
    for (int trial = 0; trial < trials; ++trial) {
        const std::array<std::size_t, 4> sample = drawSample(n, random);
        Coefficients candidate;
        try {
            candidate = fitLeastSquares(corrected, sample);
        } catch (const CalibrationFormatError&) {
            // A sample that cannot be solved costs only its own trial. If all of them fail, best
            // stays empty and the count check below throws.
            continue;
        }
        inliers.clear();
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const auto squared = squaredMiss(candidate, corrected, i);
            if (squared && std::sqrt(*squared) < inlierDistance) {
                inliers.push_back(i);
                sum += *squared;
            }
        }
        // More inliers win; at equal counts the smaller squared error does. The swap hands the old
        // list back as a buffer, which the next trial clears.
        if (inliers.size() > best.size() || (inliers.size() == best.size() && sum < bestSum)) {
            best.swap(inliers);
            bestSum = sum;
        }
    }
    // Integer form of three quarters rounded up: 9 pairs give 30 / 4 = 7, while 4 pairs give 3 and
    // are raised to 4.
    const std::size_t required = std::max<std::size_t>(4, (3 * n + 3) / 4);
    if (best.size() < required) throw CalibrationFormatError(inconsistentReadingsMessage);
    const Coefficients h = fitLeastSquares(corrected, best);
    return ScreenMapping{std::vector<double>(h.begin(), h.end()), radial, aspect};
}

ScreenMapping fitRadialMapping(const std::vector<CalibrationPair>& pairs, double aspect) {
    if (pairs.size() < 9) throw CalibrationFormatError("Korekcja wymaga dziewięciu punktów");
    std::optional<ScreenMapping> bestMapping;
    double bestScore = std::numeric_limits<double>::infinity();
    const auto consider = [&](double k) {
        // The fine pass around a winner at the edge would reach 0.205 without this limit. The next
        // test cuts further on the negative side: with aspect 16/9 it leaves 0.25 at k = -0.06 but
        // 0.19 at -0.065, which is skipped.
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
            if (!mapped) {
                // An unmappable pair weighs as much as 400 pairs at the cap below, so coefficients
                // that can map every pair are strongly preferred.
                score += 1;
                continue;
            }
            const double dx = mapped->x - pair.screen.x;
            const double dy = mapped->y - pair.screen.y;
            // Capped at a miss of 0.05, so one bad reading cannot steer the choice: a miss of 0.3
            // adds 0.0025 instead of 0.09.
            score += std::min(dx * dx + dy * dy, 0.0025);
        }
        if (score < bestScore) {
            bestMapping = std::move(mapping);
            bestScore = score;
        }
    };
    for (int i = -40; i <= 40; ++i) consider(i * 0.005);
    if (bestMapping) {
        // Copied before the loop, because consider may replace bestMapping and the centre of the
        // fine pass would then move while it runs.
        const double winner = bestMapping->radial;
        for (int i = -10; i <= 10; ++i) consider(winner + i * 0.0005);
    }
    if (!bestMapping) throw CalibrationFormatError("Nie udało się dopasować korekcji");
    return *bestMapping;
}

// Runs the whole search, up to 81 + 21 fits, and keeps only whether it threw; fewer than nine
// pairs therefore give false, not an exception.
bool agreesWithLensCorrection(const std::vector<CalibrationPair>& pairs, double aspect) {
    try {
        fitRadialMapping(pairs, aspect);
        return true;
    } catch (const CalibrationFormatError&) {
        return false;
    }
}

}  // namespace tarvona
