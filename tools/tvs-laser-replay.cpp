// tvs-laser-replay: feeds recorded camera frames through the host's per-frame
// laser analysis and prints every reported hit.
//
//   tvs-laser-replay --frames DIR [--mapping FILE] [--detector local|reference]
//                    [--red-threshold F] [--sensitivity F] [--bright-rise N]
//                    [--bright-chroma-rise N] [--min-area N] [--max-area N]
//                    [--filter-strength F] [--fps 30] [--size WxH]
//                    [--calibration PROFILE] [--stage NAME [--window WxH]]
//                    [--scene-light] [--gate]
//
// DIR holds "%04d.png" frames (a diagnostics recording, with or without its
// "manifest.json") or, with --size, raw BGRA frames "%04d.bgra". FILE holds
// {"h": [9 numbers], "radial": number, "aspect": number}; without it the
// recording's own mapping is used. The detector, its thresholds (fractions and
// whole numbers, as the recording keeps them) and the filter strength are the
// recording's own; each flag overrides one. One JSON line per reported hit,
// then a summary line. Exit 0 when replayed, 1 for a damaged recording or a
// profile or stage that cannot be read, 2 for wrong arguments.
//
// PROFILE is a calibration profile as the calibration stores it
// ("calibration_v2.json"); without it a recording's own mapping is its
// calibration. With one, each hit also gets its picture point ("picture", 0..1
// of the window, null outside the picture). --stage lays NAME (a built-in or a
// stored stage) out as the home does in a window of --window (1920x1080) and
// adds where the point lands on it ("stage"), the target it hits ("target",
// "targetKind"), the zone and the points the run gives at its start. --gate
// applies the live road's refractory gate (160 ms, 60 ms for hits of the
// automatic model), --scene-light its scene-light guard over the stage as
// shown (it needs --stage); each hit then says whether it was "accepted" and,
// if not, the "reason". Frames without a calibration give camera points only,
// and the tool says so.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "app/calibration/core/calibration_profile.h"
#include "app/calibration/core/laser_detection_settings.h"
#include "app/calibration/core/laser_refractory_gate.h"
#include "app/calibration/core/scene_light_guard.h"
#include "engine/core/checked_convert.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "tools/laser_replay/png_frame.h"
#include "tools/laser_replay/replay_plan.h"
#include "tools/laser_replay/replay_stage.h"

namespace {

using namespace tarvona;

constexpr const char* usage =
    "użycie: tvs-laser-replay --frames FOLDER [--mapping PLIK] [--detector local|reference] "
    "[--red-threshold UŁAMEK] [--sensitivity UŁAMEK] [--bright-rise N] [--bright-chroma-rise N] "
    "[--min-area N] [--max-area N] [--filter-strength 0..1] [--fps 30] [--size SZERxWYS] "
    "[--calibration PROFIL.json] [--stage NAZWA [--window SZERxWYS]] [--scene-light] [--gate]\n";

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
    std::string calibration;
    std::string stage;
    int windowWidth = 1920;
    int windowHeight = 1080;
    bool sceneLight = false;
    bool gate = false;
};

// WxH within the detectors' limit, or nothing.
std::optional<std::pair<int, int>> frameSize(const std::string& text) {
    int width = 0, height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width < 1 || height < 1 ||
        static_cast<long long>(width) * height > BgraFrame::maximumPixels) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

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
                                                "--filter-strength", "--fps",        "--size",
                                                "--calibration",    "--stage",       "--window"};
    std::map<std::string, std::string> values;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--scene-light" || key == "--gate") {
            (key == "--gate" ? options.gate : options.sceneLight) = true;
            continue;
        }
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error = "nieznana opcja " + key;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "brak wartości opcji " + key;
            return std::nullopt;
        }
        values[key] = argv[++i];
    }
    const bool stageGiven = values.contains("--stage");
    options.frames = values["--frames"];
    options.mapping = values["--mapping"];
    options.calibration = values["--calibration"];
    options.stage = values["--stage"];
    if (options.frames.empty()) {
        error = "brak --frames";
        return std::nullopt;
    }
    if (stageGiven && options.stage.empty()) {
        error = "--stage przyjmuje nazwę toru";
        return std::nullopt;
    }
    if (options.sceneLight && options.stage.empty()) {
        error = "--scene-light wymaga --stage: strażnik ocenia obraz toru";
        return std::nullopt;
    }
    if (values.contains("--window")) {
        const auto size = frameSize(values["--window"]);
        if (!size) {
            error = "--window ma postać SZERxWYS, na przykład 1920x1080";
            return std::nullopt;
        }
        std::tie(options.windowWidth, options.windowHeight) = *size;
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
        const auto size = frameSize(values["--size"]);
        if (!size) {
            error = "--size ma postać SZERxWYS, na przykład 1280x720";
            return std::nullopt;
        }
        std::tie(options.width, options.height) = *size;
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

// The calibration profile's mapping, as the host would hold it.
std::optional<NativeScreenMapping> profileMapping(const std::string& file, std::string& error) {
    const auto text = readWholeFile(file);
    if (!text) {
        error = "nie można odczytać profilu kalibracji " + file;
        return std::nullopt;
    }
    const auto profile = readCalibrationProfile(*text);
    const auto mapping =
        profile ? NativeScreenMapping::make(profile->mapping.h, profile->mapping.radial, profile->mapping.aspect)
                : std::nullopt;
    if (!mapping) error = file + " nie jest profilem kalibracji z poprawnym odwzorowaniem";
    return mapping;
}

int unreadable(const std::string& message) {
    std::cerr << "tvs-laser-replay: " << message << "\n";
    return 1;
}

// The live road's vetting of a mapped hit: the scene-light guard over the
// stage as shown, then the refractory gate, on a clock that follows the frames.
class HitVetting {
public:
    HitVetting(const ReplayStage* stage, bool sceneLight, bool gate)
        : _guard([this] { return _epoch + _elapsed; }), _sceneLight(sceneLight), _gate(gate) {
        if (sceneLight && stage) _picture = stage->picture();
    }

    bool active() const { return _sceneLight || _gate; }

    // Whether the hit passes, with the reason when it does not.
    bool accept(const LaserSpot& spot, NormalisedPoint picture, double seconds, bool automatic, std::string& reason) {
        // The guard's clock starts a second before the first frame, so that the
        // references taken before a hit have times of their own.
        if (!_firstSeconds) _firstSeconds = seconds;
        _elapsed = std::chrono::milliseconds(std::llround((seconds - *_firstSeconds) * 1000) + 1000);
        bool allowed = true;
        if (_sceneLight) {
            // The picture does not move in the replay: three fresh references of it.
            if (_picture.pixels) {
                for (const int age : {180, 90, 0}) {
                    _guard.add(_picture.pixels, _picture.width, _picture.height, _guard.now() - age);
                }
            }
            const LaserDetectionSettings defaults;
            allowed = _guard.allows(picture.x, picture.y, automatic, SpotColour{spot.r, spot.g, spot.b},
                                    clampRound<int>(defaults.sceneRedPixelLimit));
            if (!allowed) reason = _guard.lastReason();
        }
        if (!_gate) return allowed;
        const LaserDetectionSettings defaults;
        const bool accepted = _refractory.accept(allowed, _guard.now(), automatic ? automaticGapMs : defaults.debounceMs);
        if (allowed && !accepted) reason = "debounce";
        return accepted;
    }

private:
    static constexpr double automaticGapMs = 60;
    const std::chrono::steady_clock::time_point _epoch = std::chrono::steady_clock::now();
    std::chrono::milliseconds _elapsed{0};
    SceneLightGuard _guard;
    LaserRefractoryGate _refractory;
    ReplayStage::Picture _picture;
    std::optional<double> _firstSeconds;
    bool _sceneLight;
    bool _gate;
};

// What a mapped hit gives: its picture point and, on a stage, where it lands.
void describeHit(Json& line, const std::optional<NormalisedPoint>& picture, const ReplayStage* stage) {
    line["picture"] = picture ? Json::array({picture->x, picture->y}) : Json();
    if (!stage) return;
    if (!picture) {
        line["stage"] = Json();
        return;
    }
    const StageShot shot = stage->shootAt(*picture);
    line["stage"] = Json::array({shot.stagePoint.x, shot.stagePoint.y});
    line["target"] = shot.targetIndex ? Json(*shot.targetIndex) : Json();
    line["targetKind"] = shot.targetKind.empty() ? Json() : Json(shot.targetKind);
    line["zone"] = shot.zone;
    line["points"] = shot.points;
    line["hit"] = shot.hit;
    if (shot.controlBar) line["controlBar"] = true;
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
    // The calibration the hits are mapped with: the profile's, else the recording's own.
    std::optional<NativeScreenMapping> calibration = plan->mapping;
    if (!options->calibration.empty()) {
        calibration = profileMapping(options->calibration, error);
        if (!calibration) return unreadable(error);
        // The host confines detection with the mapping in force.
        if (!plan->mapping && options->mapping.empty()) plan->mapping = calibration;
    }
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

    if (!calibration && (!options->stage.empty() || options->gate)) {
        std::cerr << "tvs-laser-replay: nagranie nie zawiera kalibracji, a nie podano --calibration: "
                     "tylko punkty kamery\n";
    }

    // The stage is laid out by the home itself, which needs a (hidden) application.
    std::optional<QApplication> application;
    std::unique_ptr<ReplayStage> stage;
    if (!options->stage.empty() && calibration) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int qtArgc = 1;
        application.emplace(qtArgc, argv);
        stage = ReplayStage::open(options->stage, options->windowWidth, options->windowHeight, error);
        if (!stage) return unreadable(error);
    }
    HitVetting vetting(stage.get(), options->sceneLight && calibration, options->gate && calibration);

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
        // The live run's frames carried the colour the camera sent (MJPEG halves it).
        frame.chroma = detector.chroma;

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
            if (calibration) {
                const std::optional<NormalisedPoint> picture = calibration->map({hit->x, hit->y});
                describeHit(line, picture, stage.get());
                if (vetting.active()) {
                    std::string reason = "poza obrazem";
                    const bool accepted = picture && vetting.accept(*hit, *picture, replayFrame.seconds,
                                                                    result.automaticModel, reason);
                    line["accepted"] = accepted;
                    if (!accepted) line["reason"] = reason;
                }
            }
            std::cout << compactJson(line) << "\n";
        }
    }

    std::sort(milliseconds.begin(), milliseconds.end());
    Json summary;
    summary["frames"] = milliseconds.size();
    summary["spots"] = spots;
    summary["detector"] = detector.localSelected ? "local" : "reference";
    summary["filterStrength"] = detector.filterStrength;
    summary["calibration"] = !calibration                    ? Json()
                             : options->calibration.empty() ? Json("recording")
                                                            : Json(options->calibration);
    if (stage) summary["stage"] = stage->stageName();
    summary["msPerFrameMedian"] = rank(milliseconds, 0.5);
    summary["msPerFrameP95"] = rank(milliseconds, 0.95);
    std::cout << compactJson(summary) << std::endl;
    return 0;
}
