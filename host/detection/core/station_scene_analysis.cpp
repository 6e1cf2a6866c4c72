// The scene analysis of a tuned station: each frame against the picture the
// application showed, with a learned per-pixel background.
#include <algorithm>
#include <cmath>

#include "host/detection/core/station_vision.h"

namespace tarvona {

namespace {

constexpr double referenceMaximumAge = 0.6;
constexpr std::size_t fittedCandidates = 4;
// Thins the region for the fit: 500,000 region pixels give 714 samples.
constexpr std::size_t fitSampleStep = 701;
// Governs only the reason text; evidence is already possible from the twelfth background frame.
constexpr int learningFrames = 45;
constexpr std::size_t signatureSize = 8 * 12 * 4;

// The reference pixel that a window pixel at picture position (u, v) shows.
struct ReferencePixel {
    int x;
    int y;
};

// The clamp matters at the far edge: u = 1 in a picture 320 wide gives 320, one past the last
// column, and becomes 319.
ReferencePixel referencePixel(const StationReference& reference, float u, float v) {
    return {std::clamp(static_cast<int>(u * static_cast<float>(reference.width)), 0, reference.width - 1),
            std::clamp(static_cast<int>(v * static_cast<float>(reference.height)), 0, reference.height - 1)};
}

const std::uint8_t* referenceBytes(const StationReference& reference, int x, int y) {
    return reference.rgba.data() + (static_cast<std::size_t>(y) * reference.width + x) * 4;
}

}  // namespace

bool StationVision::sizeIsTuned(const BgraFrame& frame) const {
    return active && frame.width == width && frame.height == height && !lut.empty() && frame.isReadable();
}

// Finds per channel the gain and offset that bring the predicted response onto the frame, which
// absorbs exposure and colour balance changes. The error is the 75th percentile of the remaining
// differences over all channels, so a small spot in the picture hardly affects it.
StationFit StationVision::fit(const StationReference& reference, const BgraFrame& frame) const {
    std::array<std::vector<double>, 3> predicted, seen;
    for (std::size_t k = 0; k < roi.size(); k += fitSampleStep) {
        const int i = roi[k];
        const ReferencePixel at = referencePixel(reference, u[i], v[i]);
        const std::uint8_t* shown = referenceBytes(reference, at.x, at.y);
        const std::uint8_t* camera = frame.pixel(i % width, i / width);
        for (int c = 0; c < 3; ++c) {
            predicted[c].push_back(predict(tile[i], shown[0], shown[1], shown[2], c));
            seen[c].push_back(camera[2 - c]);
        }
    }
    StationFit out;
    std::vector<double> residuals;
    for (int c = 0; c < 3; ++c) {
        const std::vector<double>& p = predicted[c];
        const std::vector<double>& y = seen[c];
        const std::size_t n = p.size();
        if (n == 0) continue;
        double meanP = 0, meanY = 0;
        for (std::size_t k = 0; k < n; ++k) {
            meanP += p[k];
            meanY += y[k];
        }
        meanP /= static_cast<double>(n);
        meanY /= static_cast<double>(n);
        double sxx = 0, sxy = 0;
        for (std::size_t k = 0; k < n; ++k) {
            sxx += (p[k] - meanP) * (p[k] - meanP);
            sxy += (p[k] - meanP) * (y[k] - meanY);
        }
        // Least-squares slope, used only when the predictions vary by more than 8 levels (variance
        // 64). A nearly flat picture cannot tell gain from offset, so the gain stays 1 and the
        // offset takes the whole difference.
        const double gain = sxx / static_cast<double>(n) > 64 ? std::clamp(sxy / sxx, 0.55, 1.8) : 1.0;
        std::vector<double> offsets;
        for (std::size_t k = 0; k < n; ++k) offsets.push_back(y[k] - gain * p[k]);
        std::sort(offsets.begin(), offsets.end());
        // The middle offset rather than the mean, so a few samples on a laser spot do not pull it.
        // With four samples it is the second smallest.
        const double offset = std::clamp(offsets[static_cast<std::size_t>(static_cast<double>(n - 1) * 0.5)], -65.0, 65.0);
        for (std::size_t k = 0; k < n; ++k) residuals.push_back(std::abs(y[k] - (gain * p[k] + offset)));
        out.gain[c] = gain;
        out.offset[c] = offset;
    }
    out.error = percentile(std::move(residuals), 0.75);
    return out;
}

void StationVision::restartBackground() {
    backgroundFrames = 0;
    neutralNoiseArea = 0;
    noiseArea = 0;
    noiseDominance = 0;
    std::fill(residualR.begin(), residualR.end(), 0.0F);
    std::fill(residualG.begin(), residualG.end(), 0.0F);
    std::fill(residualB.begin(), residualB.end(), 0.0F);
    // Variance 16 is a deviation of 4 levels, which gives exactly the lowest threshold of 12 in
    // analyzePixels.
    std::fill(residualVariance.begin(), residualVariance.end(), 16.0F);
    std::fill(persistentEvidence.begin(), persistentEvidence.end(), std::uint8_t{0});
}

void StationVision::updateSignature(const StationReference& reference) {
    // A reference no newer than the last one compared is skipped, so switching back to an older
    // candidate cannot look like a scene change.
    if (!(reference.time > signatureTime)) return;
    std::vector<std::uint8_t> samples;
    samples.reserve(signatureSize);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 12; ++c) {
            const std::uint8_t* bytes = referenceBytes(reference, c * reference.width / 12, r * reference.height / 8);
            samples.insert(samples.end(), bytes, bytes + 4);
        }
    }
    if (sceneSignature.size() == signatureSize) {
        std::size_t changed = 0;
        for (std::size_t k = 0; k < signatureSize; ++k) changed += std::abs(samples[k] - sceneSignature[k]) >= 15;
        // Of the 384 sampled bytes more than 115 must differ by at least 15 for the background to
        // start over; smaller changes, such as a moving target, keep what was learned.
        if (changed > signatureSize * 3 / 10) restartBackground();
    }
    sceneSignature = std::move(samples);
    signatureTime = reference.time;
}

void StationVision::updatePredictions(const StationReference& reference) {
    // Predictions depend on the reference alone, so frames matched to the same one reuse them. The
    // caller sets referenceTime before this call.
    if (predictionTime == referenceTime) return;
    for (const int i : roi) {
        const ReferencePixel at = referencePixel(reference, u[i], v[i]);
        const std::uint8_t* shown = referenceBytes(reference, at.x, at.y);
        predictionR[i] = predict(tile[i], shown[0], shown[1], shown[2], 0);
        predictionG[i] = predict(tile[i], shown[0], shown[1], shown[2], 1);
        predictionB[i] = predict(tile[i], shown[0], shown[1], shown[2], 2);
    }
    predictionTime = referenceTime;
}

// Matches the frame with the shown picture that explains it best, then looks for evidence in what
// remains. The trusted flag is set only after a fit is accepted.
void StationVision::analyze(const BgraFrame& frame, double time) {
    trusted = false;
    if (!sizeIsTuned(frame)) {
        reason = noProfile;
        return;
    }
    // Cleared before the scene checks, so a frame without a matching scene keeps no evidence from
    // an earlier one.
    std::fill(evidence.begin(), evidence.end(), std::uint8_t{0});
    // The frame should show what was on screen one measured delay earlier.
    const double target = time - delay;

    std::vector<const StationReference*> candidates;
    for (const StationReference& reference : references) {
        const double age = time - reference.time;
        if (age >= 0 && age < referenceMaximumAge) candidates.push_back(&reference);
    }
    if (candidates.empty()) {
        reason = noScene;
        return;
    }
    // Nearest to the expected time first, because only the first four candidates are fitted.
    std::stable_sort(candidates.begin(), candidates.end(), [target](const StationReference* a, const StationReference* b) {
        return std::abs(a->time - target) < std::abs(b->time - target);
    });

    const StationReference* best = candidates.front();
    StationFit bestFit;
    double bestScore = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < std::min(candidates.size(), fittedCandidates); ++k) {
        const StationFit candidateFit = fit(*candidates[k], frame);
        // Distance in time costs 40 levels a second up to 8: being 0.1 s off adds 4. A clearly
        // better fit can still win over the expected time.
        const double score = candidateFit.error + std::min(40 * std::abs(candidates[k]->time - target), 8.0);
        // The first candidate is taken whatever its score, so bestFit belongs to best even when no
        // score compares as smaller.
        if (k == 0 || score < bestScore) {
            best = candidates[k];
            bestFit = candidateFit;
            bestScore = score;
        }
    }
    fitError = bestFit.error;
    // The negation also refuses a NaN error.
    if (!(fitError < 100)) {
        reason = sceneChanged;
        return;
    }

    // Must precede the increment below: a scene change sets backgroundFrames to 0, and this frame
    // then counts as the first of the new background.
    updateSignature(*best);
    trusted = true;
    referenceTime = best->time;
    reason = tuned;
    updatePredictions(*best);
    backgroundFrames += 1;
    if (backgroundFrames < learningFrames) reason = learningBackground;
    analyzePixels(*best, frame, bestFit);
}

// Tests each region pixel for redness that neither the shown picture nor the learned background
// explains, and lets the pixels without evidence update that background.
void StationVision::analyzePixels(const StationReference& reference, const BgraFrame& frame, const StationFit& fit) {
    const auto [g0, g1, g2] = fit.gain;
    const auto [o0, o1, o2] = fit.offset;
    const double e = fit.error;
    const bool candidatesPossible = backgroundFrames >= 12;
    const bool slowLearning = backgroundFrames >= 13;
    // The fast rate leaves under 1 % of the starting error after 12 frames (0.65 to the 12th is
    // about 0.006). The slow rate then follows gradual drift.
    const float rate = slowLearning ? 0.08F : 0.35F;
    for (const int i : roi) {
        const int t = tile[i];
        const std::uint8_t* camera = frame.pixel(i % width, i / width);
        const double red = camera[2];
        const double green = camera[1];
        const double blue = camera[0];
        const double chromaMargin = std::clamp(noise[t] + 0.6 * e + 5, 10.0, 26.0);
        const double whiteMargin = std::clamp(2 * noise[t] + 1.5 * e + 6, 12.0, 42.0);
        // The difference from the fitted prediction; dR and dG below also subtract the usual
        // difference at this pixel, so a constant prediction error does not count as a rise.
        const double rR = red - (predictionR[i] * g0 + o0);
        const double rG = green - (predictionG[i] * g1 + o1);
        const double rB = blue - (predictionB[i] * g2 + o2);
        const double dR = rR - residualR[i];
        const double dG = rG - residualG[i];
        // Three deviations, within 12 to 45 levels: variance 100 gives scale 30 and floor 15,
        // variance 16 gives 12 and 8.
        const double scale = std::clamp(3 * std::sqrt(static_cast<double>(residualVariance[i])), 12.0, 45.0);
        const double floor = std::max(scale * 0.5, 8.0);

        std::uint8_t level = 0;
        if (candidatesPossible && dR > scale && dR - dG > floor) {
            // A red lead equal to the floor maps to 64: with floor 8, a lead of 20 gives 160, and
            // about four times the floor reaches 255.
            const auto candidate = static_cast<std::uint8_t>(std::clamp((dR - dG) * 64 / floor, 1.0, 255.0));
            // Red beyond what this tile shows for full white cannot come from the picture, so the
            // neighbour test is skipped.
            if (rR - rG > chromaMargin && red > white[3 * t] * g0 + o0 + whiteMargin) {
                level = candidate;
            } else {
                const ReferencePixel at = referencePixel(reference, u[i], v[i]);
                // Otherwise the picture may be slightly out of place. If the prediction from one
                // of the eight neighbouring reference pixels brings the rise under either
                // threshold, the redness is put down to an edge in the picture.
                bool explained = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0) continue;
                        const std::uint8_t* shown =
                            referenceBytes(reference, std::clamp(at.x + dx, 0, reference.width - 1),
                                           std::clamp(at.y + dy, 0, reference.height - 1));
                        const double z = red - (predict(t, shown[0], shown[1], shown[2], 0) * g0 + o0) - residualR[i];
                        const double zG = green - (predict(t, shown[0], shown[1], shown[2], 1) * g1 + o1) - residualG[i];
                        if (z <= scale || z - zG <= floor) explained = true;
                    }
                }
                if (!explained) level = candidate;
            }
        }

        std::uint8_t& persistence = persistentEvidence[i];
        if (level != 0) {
            // Evidence passes for three frames running and is suppressed from the fourth, so a
            // lasting red patch is learned as background. The count stops at 8, so such a patch
            // needs six quiet frames before it can give evidence again.
            persistence = std::min<std::uint8_t>(persistence + 1, 8);
            if (persistence >= 4) level = 0;
        } else if (persistence > 0) {
            persistence -= 1;
        }
        evidence[i] = level;
        // Evidence pixels skip the update, so a spot is not learned into the background while it
        // is being reported.
        if (level != 0) continue;
        residualR[i] += static_cast<float>(dR * rate);
        residualG[i] += static_cast<float>((rG - residualG[i]) * rate);
        residualB[i] += static_cast<float>((rB - residualB[i]) * rate);
        // The cap of 400 (20 levels) limits what one jump can do: variance 16 rises to at most
        // 46.7, which moves the threshold from 12 to about 20.5.
        if (slowLearning)
            residualVariance[i] = static_cast<float>(std::min(dR * dR, 400.0) * 0.08 + residualVariance[i] * 0.92);
    }
}

}  // namespace tarvona
