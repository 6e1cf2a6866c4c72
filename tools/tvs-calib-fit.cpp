// tvs-calib-fit --pairs FILE [--check FILE] [--aspect A] [--lens] [--viewport WxH]
//
// Fits the camera-to-picture mapping to measured pairs, as a calibration does,
// and measures it on check pairs (the fitted pairs when none are given). Pair
// files are JSON lists of {"camera": [x, y], "screen": [u, v]} in normalised
// points. Prints one JSON line: {"mapping": {...}, "meanPixels": …, "maxPixels": …}
// (without the figures when there are too few pairs to measure), or {"error": "…"}.
// The aspect defaults to 16:9 and the viewport to 1920x1080.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/mapping_fit.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tools/calib_fit/pair_file.h"

namespace {

using namespace tarvona;

struct Options {
    std::string pairs;
    std::optional<std::string> check;
    double aspect = 16.0 / 9.0;
    bool lens = false;
    PixelSize viewport{1920, 1080};
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "tvs-calib-fit: " << problem << "\n"
              << "usage: tvs-calib-fit --pairs FILE [--check FILE] [--aspect A] [--lens] [--viewport WxH]\n";
    std::exit(2);
}

double positiveNumber(const std::string& text, const char* what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > 0) || value > 1e9) usage(std::string("invalid ") + what + ": " + text);
    return value;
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
    if (options.pairs.empty()) usage("--pairs is required");
    return options;
}

struct InputError {
    std::string message;
};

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
        const std::vector<CalibrationPair> pairs = readPairs(options.pairs);
        const std::vector<CalibrationPair> check = options.check ? readPairs(*options.check) : pairs;
        const ScreenMapping mapping =
            options.lens ? fitRadialMapping(pairs, options.aspect) : fitMapping(pairs, options.aspect);
        Json result = Json::object();
        result["mapping"] = mapping.toJson();
        if (check.size() >= 5) {
            const CalibrationError error = measure(mapping, check, options.viewport, std::nullopt);
            result["meanPixels"] = error.meanPixels;
            result["maxPixels"] = error.maxPixels;
        }
        std::cout << compactJson(result) << "\n";
        return 0;
    } catch (const InputError& error) {
        return printError(error.message);
    } catch (const CalibrationFormatError& error) {
        return printError(error.what());
    }
}
