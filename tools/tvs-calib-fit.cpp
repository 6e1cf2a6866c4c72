// tvs-calib-fit --pairs FILE [--check FILE] [--aspect A] [--lens] [--viewport WxH] [--map X,Y …]
// tvs-calib-fit --profile PROFILE.json [--check FILE] [--viewport WxH] [--map X,Y …]
//
// Fits the camera-to-picture mapping to measured pairs, as a calibration does,
// or takes the mapping of a stored calibration profile, and measures it on check
// pairs (the fitted pairs when none are given). Pair files are JSON lists of
// {"camera": [x, y], "screen": [u, v]} in normalised points. Prints one JSON
// line: {"mapping": {...}, "meanPixels": …, "maxPixels": …} (without the figures
// when there are too few pairs to measure), or {"error": "…"} and exit 1. Each
// --map camera point (normalised, repeatable) adds one line after it:
// {"camera": [x, y], "screen": [u, v]}, with "screen" null when the point maps
// outside the picture, as the live road drops it. The aspect defaults to 16:9
// and the viewport to 1920x1080.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/calibration_profile.h"
#include "app/calibration/core/mapping_fit.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tools/calib_fit/pair_file.h"

namespace {

using namespace tarvona;

struct Options {
    std::string pairs;
    std::string profile;
    std::vector<NormalisedPoint> points;
    std::optional<std::string> check;
    double aspect = 16.0 / 9.0;
    bool lens = false;
    PixelSize viewport{1920, 1080};
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "tvs-calib-fit: " << problem << "\n"
              << "usage: tvs-calib-fit --pairs FILE [--check FILE] [--aspect A] [--lens] [--viewport WxH] [--map X,Y …]\n"
              << "       tvs-calib-fit --profile PROFILE.json [--check FILE] [--viewport WxH] [--map X,Y …]\n";
    std::exit(2);
}

double positiveNumber(const std::string& text, const char* what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > 0) || value > 1e9) usage(std::string("invalid ") + what + ": " + text);
    return value;
}

double finiteNumber(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) usage("invalid " + what);
    return value;
}

NormalisedPoint cameraPoint(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) usage("invalid point " + text + " (X,Y)");
    return {finiteNumber(text.substr(0, comma), "point " + text), finiteNumber(text.substr(comma + 1), "point " + text)};
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--pairs") {
            options.pairs = value();
        } else if (arg == "--profile") {
            options.profile = value();
        } else if (arg == "--map") {
            options.points.push_back(cameraPoint(value()));
        } else if (arg == "--check") {
            options.check = value();
        } else if (arg == "--aspect") {
            options.aspect = positiveNumber(value(), "aspect");
        } else if (arg == "--lens") {
            options.lens = true;
        } else if (arg == "--viewport") {
            const std::string size = value();
            const auto x = size.find('x');
            if (x == std::string::npos) usage("invalid viewport: " + size);
            options.viewport = {positiveNumber(size.substr(0, x), "viewport"),
                                positiveNumber(size.substr(x + 1), "viewport")};
        } else {
            usage("unknown argument " + arg);
        }
    }
    if (options.pairs.empty() == options.profile.empty()) usage("give --pairs or --profile");
    return options;
}

struct InputError {
    std::string message;
};

ScreenMapping readProfileMapping(const std::string& file) {
    const auto text = readWholeFile(file);
    if (!text) throw InputError{file + ": cannot be read"};
    const auto profile = readCalibrationProfile(*text);
    if (!profile) throw InputError{file + ": not a calibration profile with a valid mapping"};
    return profile->mapping;
}

std::vector<CalibrationPair> readPairs(const std::string& file) {
    const auto text = readWholeFile(file);
    if (!text) throw InputError{file + ": cannot be read"};
    std::string error;
    auto pairs = decodePairFile(*text, error);
    if (!pairs) throw InputError{file + ": " + error};
    return std::move(*pairs);
}

int printError(const std::string& message) {
    std::cout << compactJson(Json{{"error", message}}) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    try {
        const std::vector<CalibrationPair> pairs = options.pairs.empty() ? std::vector<CalibrationPair>{}
                                                                         : readPairs(options.pairs);
        const std::vector<CalibrationPair> check = options.check ? readPairs(*options.check) : pairs;
        const ScreenMapping mapping = !options.profile.empty() ? readProfileMapping(options.profile)
                                      : options.lens           ? fitRadialMapping(pairs, options.aspect)
                                                               : fitMapping(pairs, options.aspect);
        Json result = Json::object();
        result["mapping"] = mapping.toJson();
        if (check.size() >= 5) {
            const CalibrationError error = measure(mapping, check, options.viewport, std::nullopt);
            result["meanPixels"] = error.meanPixels;
            result["maxPixels"] = error.maxPixels;
        }
        std::cout << compactJson(result) << "\n";
        for (const NormalisedPoint& camera : options.points) {
            const std::optional<NormalisedPoint> screen = mapping.map(camera, true);
            Json line = Json::object();
            line["camera"] = Json::array({camera.x, camera.y});
            line["screen"] = screen ? Json::array({screen->x, screen->y}) : Json();
            std::cout << compactJson(line) << "\n";
        }
        return 0;
    } catch (const InputError& error) {
        return printError(error.message);
    } catch (const CalibrationFormatError& error) {
        return printError(error.what());
    }
}
