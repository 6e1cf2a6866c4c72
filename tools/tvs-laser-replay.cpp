// tvs-laser-replay: feeds recorded camera frames through the host's per-frame
// laser analysis and prints every reported hit.
//
//   tvs-laser-replay --frames DIR [--mapping FILE] [--detector local|reference]
//                    [--red-threshold F] [--sensitivity F] [--bright-rise N]
//                    [--bright-chroma-rise N] [--min-area N] [--max-area N]
//                    [--filter-strength F] [--fps 30] [--size WxH]
//
// DIR holds "%04d.png" frames (a diagnostics recording, with or without its
// "manifest.json") or, with --size, raw BGRA frames "%04d.bgra". FILE holds
// {"h": [9 numbers], "radial": number, "aspect": number}; without it the
// recording's own mapping is used. The detector, its thresholds (fractions and
// whole numbers, as the recording keeps them) and the filter strength are the
// recording's own; each flag overrides one. One JSON line per reported hit,
// then a summary line. Exit 0 when replayed, 1 for a damaged recording, 2 for
// wrong arguments.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "tools/laser_replay/png_frame.h"
#include "tools/laser_replay/replay_plan.h"

namespace {

using namespace tarvona;

constexpr const char* usage =
    "użycie: tvs-laser-replay --frames FOLDER [--mapping PLIK] [--detector local|reference] "
    "[--red-threshold UŁAMEK] [--sensitivity UŁAMEK] [--bright-rise N] [--bright-chroma-rise N] "
    "[--min-area N] [--max-area N] [--filter-strength 0..1] [--fps 30] [--size SZERxWYS]\n";

// The flags that override the recording's detector.
struct DetectorFlags {
    std::optional<bool> localSelected;
    std::optional<double> redThreshold;
    std::optional<double> sensitivity;
    std::optional<int> brightRiseMinimum;
    std::optional<int> brightChromaRiseMinimum;
    std::optional<int> minArea;
    std::optional<int> maxArea;
    std::optional<double> filterStrength;

    bool any() const {
        return localSelected || redThreshold || sensitivity || brightRiseMinimum || brightChromaRiseMinimum ||
               minArea || maxArea || filterStrength;
    }
};

struct Options {
    std::string frames;
    std::string mapping;
    DetectorFlags detector;
    double fps = 30;
    int width = 0;  // raw frames when set
    int height = 0;
};

int fail(const std::string& message) {
    std::cerr << "tvs-laser-replay: " << message << "\n" << usage;
    return 2;
}

int badRecording(const std::string& message) {
    std::cerr << "tvs-laser-replay: uszkodzone nagranie: " << message << "\n";
    return 1;
}

std::optional<double> finiteNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> wholeNumber(const std::string& text, int least) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < least || value > 1'000'000'000) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    static const std::vector<std::string> known{"--frames",         "--mapping",     "--detector",
                                                "--red-threshold",  "--sensitivity", "--bright-rise",
                                                "--bright-chroma-rise", "--min-area", "--max-area",
                                                "--filter-strength", "--fps",        "--size"};
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error = "nieznana opcja " + key;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "brak wartości opcji " + key;
            return std::nullopt;
        }
        values[key] = argv[i + 1];
    }
    Options options;
    options.frames = values["--frames"];
    options.mapping = values["--mapping"];
    if (options.frames.empty()) {
        error = "brak --frames";
        return std::nullopt;
    }
    DetectorFlags& d = options.detector;
    if (values.contains("--detector")) {
        const std::string& detector = values["--detector"];
        if (detector != "local" && detector != "reference") {
            error = "--detector przyjmuje local albo reference";
            return std::nullopt;
        }
        d.localSelected = detector == "local";
    }
    for (const auto& [flag, target] : {std::pair{"--red-threshold", &d.redThreshold}, {"--sensitivity", &d.sensitivity}}) {
        if (!values.contains(flag)) continue;
        *target = finiteNumber(values[flag]);
        if (!*target) {
            error = std::string(flag) + " przyjmuje ułamek, na przykład 0.72";
            return std::nullopt;
        }
    }
    if (values.contains("--filter-strength")) {
        d.filterStrength = finiteNumber(values["--filter-strength"]);
        if (!d.filterStrength || *d.filterStrength < 0 || *d.filterStrength > 1) {
            error = "--filter-strength przyjmuje liczbę od 0 do 1";
            return std::nullopt;
        }
    }
    for (const auto& [flag, target] :
         {std::pair{"--bright-rise", &d.brightRiseMinimum}, {"--bright-chroma-rise", &d.brightChromaRiseMinimum},
          {"--min-area", &d.minArea}, {"--max-area", &d.maxArea}}) {
        if (!values.contains(flag)) continue;
        *target = wholeNumber(values[flag], 1);
        if (!*target) {
            error = std::string(flag) + " przyjmuje liczbę całkowitą od 1";
            return std::nullopt;
        }
    }
    if (values.contains("--fps")) {
        const auto fps = finiteNumber(values["--fps"]);
        if (!fps || *fps <= 0) {
            error = "--fps musi być liczbą większą od 0";
            return std::nullopt;
        }
        options.fps = *fps;
    }
    if (values.contains("--size")) {
        char rest = 0;
        if (std::sscanf(values["--size"].c_str(), "%dx%d%c", &options.width, &options.height, &rest) != 2 ||
            options.width < 1 || options.height < 1 ||
            static_cast<long long>(options.width) * options.height > BgraFrame::maximumPixels) {
            error = "--size ma postać SZERxWYS, na przykład 1280x720";
            return std::nullopt;
        }
    }
    return options;
}

// The recording's detector (the defaults for a folder without a manifest) with
// the flags applied over it.
RecordedDetector replayedDetector(const std::optional<RecordedDetector>& recorded, const DetectorFlags& flags) {
    RecordedDetector d = recorded.value_or(RecordedDetector{});
    LaserDetectorSettings& s = d.settings;
    d.localSelected = flags.localSelected.value_or(d.localSelected);
    s.redThreshold = flags.redThreshold.value_or(s.redThreshold);
    s.sensitivity = flags.sensitivity.value_or(s.sensitivity);
    s.brightRiseMinimum = flags.brightRiseMinimum.value_or(s.brightRiseMinimum);
    s.brightChromaRiseMinimum = flags.brightChromaRiseMinimum.value_or(s.brightChromaRiseMinimum);
    s.minArea = flags.minArea.value_or(s.minArea);
    s.maxArea = flags.maxArea.value_or(s.maxArea);
    if (flags.filterStrength) d.filterStrength = static_cast<float>(*flags.filterStrength);
    return d;
}

// The value at fraction q of the sorted times (nearest rank).
double rank(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) return fail(error);

    const bool raw = options->width > 0;
    ReplayProblem problem;
    auto plan = planReplay(options->frames, raw ? ReplayFrameFormat::rawBgra : ReplayFrameFormat::png, options->fps,
                           problem);
    if (!plan) return problem.badRecording ? badRecording(problem.message) : fail(problem.message);
    if (!options->mapping.empty()) {
        const auto text = readWholeFile(options->mapping);
        if (!text) return fail("nie można odczytać pliku " + options->mapping);
        plan->mapping = mappingFromJson(*text, error);
        if (!plan->mapping) return fail(options->mapping + ": " + error);
    }
    if (!plan->mapping && !plan->mappingProblem.empty()) return badRecording(plan->mappingProblem + "; podaj --mapping");
    if (!plan->mapping) return fail("nagranie nie zawiera odwzorowania ekranu: podaj --mapping");
    if (plan->detector && !plan->detector->settingsRecorded) {
        std::cerr << "tvs-laser-replay: starsze nagranie bez progów detektora i siły filtra: "
                     "użyto wartości domyślnych"
                  << (options->detector.any() ? " tam, gdzie nie podano opcji" : "") << "\n";
    }

    const RecordedDetector detector = replayedDetector(plan->detector, options->detector);
    LaserDetectors detectors;
    detectors.localDetector.setFilterStrength(detector.filterStrength);
    const LaserDetectorSettings& settings = detector.settings;
    const LaserExperiment experiment{.localSelected = detector.localSelected};
    std::vector<double> milliseconds;
    std::vector<std::uint8_t> pixels;
    long long spots = 0;
    for (const ReplayFrame& replayFrame : plan->frames) {
        const auto file = readWholeFile(replayFrame.file);
        if (!file) {
            std::cerr << "tvs-laser-replay: pominięto " << replayFrame.file.string() << ": nie można odczytać\n";
            continue;
        }
        BgraFrame frame;
        if (raw) {
            pixels.assign(file->begin(), file->end());
            frame = BgraFrame{pixels.data(), pixels.size(), options->width, options->height, 4 * options->width};
            if (pixels.size() != static_cast<std::size_t>(options->width) * options->height * 4) {
                std::cerr << "tvs-laser-replay: " << replayFrame.file.string() << " ma " << pixels.size()
                          << " bajtów zamiast " << static_cast<long long>(options->width) * options->height * 4
                          << "\n";
            }
        } else {
            int width = 0;
            int height = 0;
            if (!decodePngToBgra(*file, pixels, width, height, error)) {
                std::cerr << "tvs-laser-replay: pominięto " << replayFrame.file.string() << ": " << error << "\n";
                continue;
            }
            frame = BgraFrame{pixels.data(), pixels.size(), width, height, 4 * width};
        }

        const auto started = std::chrono::steady_clock::now();
        const LaserFrameResult result =
            analyzeLaserFrame(frame, replayFrame.seconds, *plan->mapping, settings, experiment, detectors);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (const auto hit = result.hit()) {
            ++spots;
            Json line;
            line["frame"] = replayFrame.number;
            line["x"] = hit->x;
            line["y"] = hit->y;
            line["area"] = hit->area;
            line["r"] = hit->r;
            line["g"] = hit->g;
            line["b"] = hit->b;
            std::cout << compactJson(line) << "\n";
        }
    }

    std::sort(milliseconds.begin(), milliseconds.end());
    Json summary;
    summary["frames"] = milliseconds.size();
    summary["spots"] = spots;
    summary["detector"] = detector.localSelected ? "local" : "reference";
    summary["filterStrength"] = detector.filterStrength;
    summary["msPerFrameMedian"] = rank(milliseconds, 0.5);
    summary["msPerFrameP95"] = rank(milliseconds, 0.95);
    std::cout << compactJson(summary) << std::endl;
    return 0;
}
