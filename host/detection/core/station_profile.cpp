// The station profile: from the ten measured patterns the per-tile noise, the
// white response, the colour table and the pass / fail verdict.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/detection/core/station_vision.h"

namespace tarvona {

namespace {

// Positions in phaseNames.
enum PhaseIndex { whiteIndex, blackIndex, gray25Index, gray50Index, gray75Index, redIndex, greenIndex, blueIndex, checkWhiteIndex, checkGrayIndex };

// The numbers under `key` of a phase's result map; empty when any is missing.
std::vector<double> values(const Json& phases, std::string_view phase, const char* key) {
    const auto found = phases.find(phase);
    if (found == phases.end() || !found->is_object()) return {};
    const auto list = found->find(key);
    if (list == found->end() || !list->is_array()) return {};
    std::vector<double> out;
    out.reserve(list->size());
    for (const Json& item : *list) {
        if (!item.is_number()) return {};
        out.push_back(item.get<double>());
    }
    return out;
}

// The entry i of a list that may be short (a phase measured with fewer tiles): 0 past its end.
double at(const std::vector<double>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

}  // namespace

// Fills, for each tile, what the camera sees in channel c when primary p is shown at a given
// level. The tile's row holds 256 levels of three channels for red, then green, then blue, hence p
// * 768 + level * 3 + c.
void StationVision::buildColourTable(const std::array<std::vector<double>, 10>& means) {
    lut.assign(tableSize, 0);
    for (int m = 0; m < tileCount; ++m) {
        float* row = lut.data() + static_cast<std::size_t>(m) * tableTileSize;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(m) * 3 + c;
            const double b = at(means[blackIndex], i);
            // How much each shown primary adds to this camera channel above black. A primary
            // measured darker than black counts as adding nothing.
            const std::array<double, 3> shares{std::max(at(means[redIndex], i) - b, 0.0),
                                               std::max(at(means[greenIndex], i) - b, 0.0),
                                               std::max(at(means[blueIndex], i) - b, 0.0)};
            // The floor of 1 avoids a division by zero where the camera hardly responds to the
            // primaries.
            const double total = std::max(shares[0] + shares[1] + shares[2], 1.0);
            std::array<double, 5> curve{b, at(means[gray25Index], i), at(means[gray50Index], i), at(means[gray75Index], i),
                                        at(means[whiteIndex], i)};
            // Makes the grey curve non-decreasing, so a noisy dip in one measurement cannot make a
            // brighter level predict a darker response.
            for (std::size_t k = 1; k < curve.size(); ++k) curve[k] = std::max(curve[k], curve[k - 1]);
            for (int p = 0; p < 3; ++p) {
                for (int level = 0; level < 256; ++level) {
                    // Places the level on the four curve sections. With brightness 0.5, level 51
                    // gives 51 / 127.5 * 4 = 1.6: section 1 with f = 0.6, so 0.4 of the 25 % grey
                    // plus 0.6 of the 50 % grey. Levels from 128 up take the white value.
                    const double x = std::min(level / (brightness * 255), 1.0) * 4;
                    // At x = 4 this keeps q + 1 inside the curve; f is then 1 and selects white.
                    const int q = std::min(static_cast<int>(x), 3);
                    const double f = x - q;
                    const double d = (1 - f) * curve[q] + f * curve[q + 1] - b;
                    // Black goes into the red entries only, so adding up the entries of the three
                    // primaries counts it once.
                    const double base = p == 0 ? b : 0;
                    row[p * 768 + level * 3 + c] = static_cast<float>(base + (d >= 0 ? d * shares[p] / total : 0));
                }
            }
        }
    }
}

// Turns the measured patterns into a profile. The first two refusals change no state; a failed
// verdict comes after noise and white are replaced and leaves the transaction open.
Json StationVision::finish(const std::string& id) {
    const bool allMeasured = std::all_of(phaseNames.begin(), phaseNames.end(),
                                         [this](std::string_view name) { return phases.contains(name); });
    if (!transaction || id != *transaction || phase || !allMeasured)
        return Json{{"ok", false}, {"status", "Nie ukończono wszystkich pomiarów plansz."}};
    std::array<std::vector<double>, 10> means;
    for (std::size_t k = 0; k < phaseNames.size(); ++k) means[k] = values(phases, phaseNames[k], "mean");
    // These three lists are indexed directly below and must be full; the others are read through
    // at or checked for size.
    for (PhaseIndex needed : {blackIndex, whiteIndex, checkWhiteIndex})
        if (means[needed].size() != tileChannels) return Json{{"ok", false}, {"status", "Niepełny pomiar obrazu."}};

    std::array<std::vector<double>, 10> ranges;
    for (std::size_t k = 0; k < phaseNames.size(); ++k) ranges[k] = values(phases, phaseNames[k], "range");
    noise.assign(tileCount, 0);
    white = means[whiteIndex];
    std::vector<double> contrasts, whiteDrifts, greyDrifts;
    for (int m = 0; m < tileCount; ++m) {
        for (const std::vector<double>& range : ranges) {
            if (range.size() != tileChannels) continue;
            // A tile's noise is its worst range over the patterns and channels, so one restless
            // pattern is enough to raise its margins in the analysis.
            for (int c = 0; c < 3; ++c) noise[m] = std::max(noise[m], range[m * 3 + c]);
        }
        // Index of the tile's red channel: contrast and drift are judged on red alone.
        const std::size_t i = static_cast<std::size_t>(m) * 3;
        contrasts.push_back(means[whiteIndex][i] - means[blackIndex][i]);
        whiteDrifts.push_back(means[checkWhiteIndex][i] - means[whiteIndex][i]);
        greyDrifts.push_back(at(means[checkGrayIndex], i) - at(means[gray50Index], i));
    }
    buildColourTable(means);

    // Noise shared by the whole picture is taken off first, so noise95 measures only how far tiles
    // stand out: noises 4, 4, 4 and 10 leave 0, 0, 0 and 6.
    const double commonNoise = percentile(noise, 0.5);
    std::vector<double> excess;
    for (double n : noise) excess.push_back(std::max(n - commonNoise, 0.0));
    const double noise95 = percentile(std::move(excess), 0.95);
    std::vector<double> drifts;
    for (const std::vector<double>* list : {&whiteDrifts, &greyDrifts}) {
        // Each list is centred on its own median, so a uniform change between the two measurements
        // counts as no drift: white tiles that all rose by 20 give 0.
        const double median = percentile(*list, 0.5);
        for (double x : *list) drifts.push_back(std::abs(x - median));
    }
    const double drift = percentile(std::move(drifts), 0.5);
    const double contrast = percentile(std::move(contrasts), 0.5);

    // Written as a negated conjunction so that a NaN fails the verdict too.
    if (!(contrast >= 12 && noise95 < 30 && drift < 45)) {
        // An empty table makes sizeIsTuned refuse frames, even when an earlier tuning has set
        // active.
        lut.clear();
        char status[160];
        std::snprintf(status, sizeof status,
                      "Obraz kamery nie przeszedł strojenia (kontrast %.1f, szum przestrzenny %.1f, dryf %.1f).",
                      contrast, noise95, drift);
        return Json{{"ok", false}, {"status", status},   {"noise95", noise95}, {"commonNoise", commonNoise},
                    {"drift", drift}, {"contrast", contrast}};
    }
    // Fewer than three measured delays give no dependable median, so a fixed 0.08 s stands in;
    // delayMeasured in the profile tells the two cases apart.
    delay = delays.size() < 3 ? 0.08 : percentile(delays, 0.5);
    measuredFPS = std::max(frameCount - 1, 0) / std::max(lastCameraTime - firstTime, 0.001);
    active = true;
    // Closes the transaction, so a second finish with the same id is refused. References gathered
    // so far are dropped, and the scene analysis waits for new ones.
    transaction.reset();
    references.clear();
    pulse.endPulse();
    reason = waitingForScene;
    lastProfile = Json{
        {"ok", true},
        {"version", 1},
        {"brightness", brightness},
        {"width", width},
        {"height", height},
        {"phases", phases},
        {"delayMs", delay * 1000},
        {"delayMeasured", delays.size() > 2},
        {"noise95", noise95},
        {"commonNoise", commonNoise},
        {"drift", drift},
        {"contrast", contrast},
        {"fps", measuredFPS},
        {"status", "Automatyczne strojenie zakończone."},
    };
    return lastProfile;
}

}  // namespace tarvona
