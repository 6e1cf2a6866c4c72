/*
 * Prepares and guards the state that links camera pixels to the shown picture. A successful begin
 * fills the per-pixel maps and issues an identifier; startPattern accepts a pattern only with that
 * identifier and while no other pattern is being measured. addReference stores pictures, and
 * newPulse consults the pulse gate, only while active is set. A call to clear ends all of this,
 * and begin runs it first, so even a refused begin discards the previous tuning.
 */
#include "host/detection/core/station_vision.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr int minimumWindowPixels = 4096;
constexpr int referenceSizeLimit = 512;
constexpr std::size_t referencesKept = 30;

bool validBrightness(double brightness) { return std::isfinite(brightness) && brightness >= 0.2 && brightness <= 1; }

// A random version 4 identifier in its standard text form.
std::string randomUuid() {
    // Four 32-bit words fill the 16 bytes, low byte first.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // The high four bits of byte 6 carry the version and the top two of byte 8 the variant; the
    // rest stays random. For example, 0xAB becomes 0x4B here, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

double StationVision::wallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Taken by value so that sorting leaves the caller's order alone. There is no interpolation: four
// values at p = 0.75 give 0.75 * 3 = 2.25, hence index 2, the third smallest.
double StationVision::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t last = values.size() - 1;
    const std::size_t at = clampTruncate<std::size_t>(p * static_cast<double>(last));
    return values[std::min(last, at)];
}

std::optional<std::string> StationVision::begin(const NativeScreenMapping& mapping, int width, int height,
                                                double brightness) {
    clear();
    // The product is formed in long long because two valid int sides can overflow int, as 70000 x
    // 70000 does.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > BgraFrame::maximumPixels ||
        !validBrightness(brightness))
        return std::nullopt;
    this->width = width;
    this->height = height;
    this->brightness = brightness;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // -1 stays in every pixel that the loop below skips, so these three maps agree with roi about
    // what lies in the window.
    u.assign(pixels, -1);
    v.assign(pixels, -1);
    tile.assign(pixels, -1);
    evidence.assign(pixels, 0);
    residualR.assign(pixels, 0);
    residualG.assign(pixels, 0);
    residualB.assign(pixels, 0);
    residualVariance.assign(pixels, 16);
    persistentEvidence.assign(pixels, 0);
    predictionR.assign(pixels, 0);
    predictionG.assign(pixels, 0);
    predictionB.assign(pixels, 0);
    roi.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto picture = mapping.map({static_cast<double>(x) / width, static_cast<double>(y) / height});
            // Pixels without a picture position, or too close to the picture's edge, stay out; the
            // bottom margin is 0.025, wider than the 0.015 of the other sides.
            if (!picture || picture->x < 0.015 || picture->x > 0.985 || picture->y < 0.015 || picture->y > 0.975)
                continue;
            const int i = y * width + x;
            u[i] = static_cast<float>(picture->x);
            v[i] = static_cast<float>(picture->y);
            // Picture position (0.25, 0.5) gives column 6 and row 8, so tile 8 * 24 + 6 = 198.
            const int row = std::min(static_cast<int>(picture->y * tileRows), tileRows - 1);
            const int column = std::min(static_cast<int>(picture->x * tileColumns), tileColumns - 1);
            tile[i] = row * tileColumns + column;
            roi.push_back(i);
        }
    }
    // The size and maps are already set here, so a window that is too small needs a second clear
    // to leave no half-open tuning.
    if (roi.size() < minimumWindowPixels) {
        clear();
        return std::nullopt;
    }
    // clear leaves these two alone, so a new tuning has to reset them itself.
    firstTime = 0;
    frameCount = 0;
    // Set only after all checks have passed, so an open transaction implies that the window maps
    // are ready.
    transaction = randomUuid();
    reason = measuringPatterns;
    return transaction;
}

std::optional<std::string_view> StationVision::startPattern(const std::string& id, const std::string& name,
                                                            const std::vector<double>& rgb, double renderedAt,
                                                            double brightness) {
    const bool knownName = std::find(phaseNames.begin(), phaseNames.end(), name) != phaseNames.end();
    const bool validRgb =
        rgb.size() == 3 && std::all_of(rgb.begin(), rgb.end(), [](double c) { return std::isfinite(c) && c >= 0 && c <= 1; });
    const double now = clock();
    // The age test is written as a negated "less than 2", so a NaN difference would also be
    // refused.
    if (!transaction || id != *transaction || phase || !knownName || !validRgb || !std::isfinite(renderedAt) ||
        !(std::abs(renderedAt - now) < 2) || !validBrightness(brightness))
        return stalePattern;
    this->brightness = brightness;
    StationPattern pattern;
    pattern.name = name;
    pattern.rgb = rgb;
    pattern.renderedAt = renderedAt;
    pattern.requestedAt = now;
    pattern.sum.assign(tileChannels, 0);
    // The extremes start reversed, low at 255 and high at 0, so the first mean within 0..255 can
    // replace both.
    pattern.low.assign(tileChannels, 255);
    pattern.high.assign(tileChannels, 0);
    pattern.counts.assign(tileCount, 0);
    pattern.noiseSum.assign(tileCount, 0);
    phase = std::move(pattern);
    // Here nullopt means accepted, the reverse of its meaning in begin.
    return std::nullopt;
}

// The per-pixel vectors end up empty rather than zeroed, so code must not index them until begin
// has succeeded again.
void StationVision::clear() {
    transaction.reset();
    active = false;
    trusted = false;
    pulse.endPulse();
    phase.reset();
    phases = Json::object();
    references.clear();
    roi.clear();
    u.clear();
    v.clear();
    tile.clear();
    lut.clear();
    evidence.clear();
    residualR.clear();
    residualG.clear();
    residualB.clear();
    residualVariance.clear();
    persistentEvidence.clear();
    predictionR.clear();
    predictionG.clear();
    predictionB.clear();
    sceneSignature.clear();
    delays.clear();
    baseline.reset();
    backgroundFrames = 0;
    neutralNoiseArea = 0;
    noiseArea = 0;
    noiseDominance = 0;
    // Minus infinity makes any finite time count as later than these.
    predictionTime = -std::numeric_limits<double>::infinity();
    lastCameraTime = -std::numeric_limits<double>::infinity();
    signatureTime = 0;
    lastProfile = Json::object();
    width = 0;
    height = 0;
    reason = cleared;
}

void StationVision::addReference(StationReference reference) {
    if (!active) return;
    const int w = reference.width;
    const int h = reference.height;
    // The order matters: both sides are known to be 1..512 before they are cast and multiplied, so
    // a negative side never reaches the size test.
    if (w < 1 || w > referenceSizeLimit || h < 1 || h > referenceSizeLimit || !std::isfinite(reference.time) ||
        reference.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 ||
        !(std::abs(reference.time - clock()) < 1) || (!references.empty() && reference.time <= references.back().time))
        return;
    // Copied first, because the next line moves the reference away.
    const double newest = reference.time;
    references.push_back(std::move(reference));
    // Age is measured against the newest reference, not the clock. The count limit below then
    // drops from the front, which holds the oldest because times must strictly increase.
    std::erase_if(references, [newest](const StationReference& r) { return r.time < newest - 1.2; });
    if (references.size() > referencesKept)
        references.erase(references.begin(), references.end() - static_cast<std::ptrdiff_t>(referencesKept));
}

bool StationVision::newPulse(const std::optional<LaserSpot>& spot, double time) {
    if (!active) return spot.has_value();
    // Returns before the gate is asked, so spots seen while the background is being learned do not
    // alter its state.
    if (backgroundFrames < 45) return false;
    return pulse.observe(spot.has_value(), time);
}

}  // namespace tarvona
