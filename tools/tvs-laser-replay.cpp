// tvs-laser-replay: feeds recorded camera frames through the host's per-frame
// laser analysis and prints every reported hit.
//
//   tvs-laser-replay --frames DIR [--mapping FILE] [--detector local|reference]
//                    [--fps 30] [--size WxH]
//
// DIR holds "%04d.png" frames (a diagnostics recording, with or without its
// "manifest.json") or, with --size, raw BGRA frames "%04d.bgra". FILE holds
// {"h": [9 numbers], "radial": number, "aspect": number}; without it the
// recording's own mapping is used. One JSON line per reported hit, then a
// summary line.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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
    "użycie: tvs-laser-replay --frames FOLDER [--mapping PLIK] [--detector local|reference] [--fps 30] "
    "[--size SZERxWYS]\n";

struct Options {
    std::string frames;
    std::string mapping;
    bool localSelected = true;
    double fps = 30;
    int width = 0;  // raw frames when set
    int height = 0;
};

int fail(const std::string& message) {
    std::cerr << "tvs-laser-replay: " << message << "\n" << usage;
    return 2;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key != "--frames" && key != "--mapping" && key != "--detector" && key != "--fps" && key != "--size") {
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
    if (values.contains("--detector")) {
        const std::string& detector = values["--detector"];
        if (detector != "local" && detector != "reference") {
            error = "--detector przyjmuje local albo reference";
            return std::nullopt;
        }
        options.localSelected = detector == "local";
    }
    if (values.contains("--fps")) {
        char* end = nullptr;
        options.fps = std::strtod(values["--fps"].c_str(), &end);
        if (*end != '\0' || !std::isfinite(options.fps) || options.fps <= 0) {
            error = "--fps musi być liczbą większą od 0";
            return std::nullopt;
        }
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
    auto plan = planReplay(options->frames, raw ? ReplayFrameFormat::rawBgra : ReplayFrameFormat::png, options->fps,
                           error);
    if (!plan) return fail(error);
    if (!options->mapping.empty()) {
        const auto text = readWholeFile(options->mapping);
        if (!text) return fail("nie można odczytać pliku " + options->mapping);
        plan->mapping = mappingFromJson(*text, error);
        if (!plan->mapping) return fail(options->mapping + ": " + error);
    }
    if (!plan->mapping) return fail("nagranie nie zawiera odwzorowania ekranu: podaj --mapping");

    LaserDetectors detectors;
    const LaserDetectorSettings settings;
    const LaserExperiment experiment{.localSelected = options->localSelected};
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
    summary["msPerFrameMedian"] = rank(milliseconds, 0.5);
    summary["msPerFrameP95"] = rank(milliseconds, 0.95);
    std::cout << compactJson(summary) << std::endl;
    return 0;
}
