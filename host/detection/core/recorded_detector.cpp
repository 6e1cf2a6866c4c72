/*
 * Converts detector settings to and from the JSON kept with a recording. The version decides how
 * recordedDetector reads a context: without one only the detector choice is taken, with the
 * current one the fields are checked in turn and the first bad one ends the read with a message in
 * error. The small readers give nothing for a missing, mistyped or out-of-range value, which
 * leaves the wording of the message to their caller.
 */
#include "host/detection/core/recorded_detector.h"

#include <cmath>

namespace tarvona {

namespace {

std::optional<bool> selectedIsLocal(const Json& context) {
    const auto found = context.find("selectedDetector");
    if (found == context.end() || !found->is_string()) return std::nullopt;
    if (*found == "local") return true;
    if (*found == "reference") return false;
    return std::nullopt;
}

std::optional<double> finiteNumber(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Reads into long long and checks the range before narrowing, so the cast to int cannot change the
// value. A fraction such as 4.5 is refused, not rounded.
std::optional<int> wholeNumber(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<long long>();
    if (value < 0 || value > 1'000'000'000) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

Json recordedThresholds(const LaserDetectorSettings& settings) {
    return Json{
        {"redThreshold", settings.redThreshold},
        {"sensitivity", settings.sensitivity},
        {"brightRiseMinimum", settings.brightRiseMinimum},
        {"brightChromaRiseMinimum", settings.brightChromaRiseMinimum},
        {"minArea", settings.minArea},
        {"maxArea", settings.maxArea},
    };
}

const char* recordedChromaName(ChromaResolution chroma) {
    return chroma == ChromaResolution::halved ? "halved" : "full";
}

std::optional<RecordedDetector> recordedDetector(const Json& context, std::string& error) {
    RecordedDetector recorded;
    const auto version = context.find("contextVersion");
    if (version == context.end()) {
        // Without a version an unknown or absent detector name falls back to local, and
        // settingsRecorded stays false so that the caller can tell defaults from recorded values.
        // Below, the same unknown name is an error.
        recorded.localSelected = selectedIsLocal(context).value_or(true);
        return recorded;
    }
    if (!version->is_number_integer() || version->get<long long>() != recordedContextVersion) {
        error = "nieobsługiwana wersja kontekstu nagrania \"contextVersion\": " + compactJson(*version) +
                " (obsługiwana: " + std::to_string(recordedContextVersion) + ")";
        return std::nullopt;
    }
    // Gives nullopt as its result, so a failed check can fill error and leave in one statement.
    const auto missing = [&error](const std::string& field) {
        error = "w kontekście nagrania brak pola " + field + " albo ma ono zły typ";
        return std::nullopt;
    };
    const auto local = selectedIsLocal(context);
    if (!local) return missing("\"selectedDetector\" (local albo reference)");
    recorded.localSelected = *local;

    const auto thresholds = context.find("thresholds");
    if (thresholds == context.end() || !thresholds->is_object()) return missing("\"thresholds\"");
    LaserDetectorSettings& s = recorded.settings;
    // A braced list needs one element type, so the fractions and the whole numbers are read in
    // separate loops.
    for (const auto& [key, target] : {std::pair{"redThreshold", &s.redThreshold}, {"sensitivity", &s.sensitivity}}) {
        const auto value = finiteNumber(*thresholds, key);
        if (!value) return missing(std::string("\"thresholds.") + key + "\"");
        *target = *value;
    }
    for (const auto& [key, target] :
         {std::pair{"brightRiseMinimum", &s.brightRiseMinimum}, {"brightChromaRiseMinimum", &s.brightChromaRiseMinimum},
          {"minArea", &s.minArea}, {"maxArea", &s.maxArea}}) {
        const auto value = wholeNumber(*thresholds, key);
        if (!value) return missing(std::string("\"thresholds.") + key + "\"");
        *target = *value;
    }

    const auto strength = finiteNumber(context, "filterStrength");
    if (!strength || *strength < 0 || *strength > 1) return missing("\"filterStrength\" (0..1)");
    recorded.filterStrength = static_cast<float>(*strength);
    // The one field of a versioned context that may be absent; the default full then stands. If
    // present, it must be one of the two known names.
    if (const auto chroma = context.find("chroma"); chroma != context.end()) {
        if (!chroma->is_string() || (*chroma != "halved" && *chroma != "full")) return missing("\"chroma\" (halved albo full)");
        recorded.chroma = *chroma == "halved" ? ChromaResolution::halved : ChromaResolution::full;
    }
    recorded.settingsRecorded = true;
    return recorded;
}

}  // namespace tarvona
