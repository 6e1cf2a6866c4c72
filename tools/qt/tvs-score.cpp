// tvs-score: what one shot at a target scores.
//
//   tvs-score --kind KIND [--gong INDEX] [--image PATH] [--rules FILE] [--no-mask] X Y
//
// X and Y are 0..1 of the kind's natural box. The mask of the kind's picture (of
// --image for customImage) is loaded first unless --no-mask is given; --rules
// reads a custom target's rules JSON. Prints one JSON line
// {"points", "zone", "hit", "noShoot", "obstacle"} and exits 0; a bad argument
// prints a one-line error and exits 2.

#include <QCoreApplication>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/target_alpha_mask.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"

namespace {

using namespace tarvona;

// Turns the command line into a Request, loads the picture's mask when one applies, then passes
// the request to the scoring engine and prints the result as JSON. The parsing helpers report bad
// input by throwing BadArgument, which main catches around parse alone. Mask loading runs later,
// because it needs the Qt application and its event loop, and reports failure through its return
// value.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Request {
    // Only a placeholder: parse refuses a command line without --kind.
    TargetKind kind = TargetKind::customImage;
    // Applies when --gong is absent; the option itself takes a catalogue index, not inches.
    double gongInches = 8;
    std::optional<std::string> image;
    std::optional<CustomTargetRules> rules;
    bool useMask = true;
    Point point;
};

TargetKind kindNamed(std::string_view name) {
    for (TargetKind kind : allTargetKinds) {
        if (targetKindName(kind) == name) return kind;
    }
    throw BadArgument("unknown target kind \"" + std::string(name) + "\"");
}

// The whole text has to be consumed: "0.5x" parses as 0.5 but stops at the x, so it is refused.
// Empty text, a leading space or a leading plus fails too.
double number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw BadArgument("not a number: \"" + std::string(text) + "\"");
    }
    return value;
}

double gongInches(std::string_view text) {
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The range test must precede the catalogue lookup below. Its upper bound follows the
    // catalogue's size, but the message spells the indices out, so a longer or shorter catalogue
    // needs new wording.
    if (error != std::errc() || end != text.data() + text.size() || index < 0 ||
        index >= static_cast<int>(gongCatalogue().size())) {
        throw BadArgument("--gong takes 0, 1 or 2");
    }
    return catalogueEntry(gongCatalogue(), index).inches;
}

CustomTargetRules rulesFromFile(const std::string& path) {
    const auto text = readWholeFile(path);
    if (!text) throw BadArgument("cannot read " + path);
    const auto json = parseJson(*text);
    if (!json) throw BadArgument(path + " is not JSON");
    // Rethrown as BadArgument because main's handler catches no other type.
    try {
        return CustomTargetRules::fromJson(*json);
    } catch (const CustomTargetFormatError& e) {
        throw BadArgument(path + ": " + e.what());
    }
}

Request parse(const std::vector<std::string>& arguments) {
    Request request;
    bool kindGiven = false;
    std::vector<double> coordinates;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances the loop's own index, so the loop skips the value afterwards. With --kind steel
        // 0.5 0.5, i goes from 0 to 1 here and the next pass starts at 2. The next argument is
        // taken whatever it looks like, even if it starts with two dashes.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw BadArgument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--kind") {
            request.kind = kindNamed(value());
            kindGiven = true;
        } else if (argument == "--gong") {
            request.gongInches = gongInches(value());
        } else if (argument == "--image") {
            request.image = value();
        } else if (argument == "--rules") {
            request.rules = rulesFromFile(value());
        } else if (argument == "--no-mask") {
            // Only a double dash marks an option, so -0.1 reaches number() as a coordinate. A bare
            // "--" goes there too and is refused as not a number.
            request.useMask = false;
        } else if (argument.size() > 2 && argument.starts_with("--")) {
            throw BadArgument("unknown option " + argument);
        } else {
            coordinates.push_back(number(argument));
        }
    }
    if (!kindGiven) throw BadArgument("--kind is required");
    if (coordinates.size() != 2) throw BadArgument("give the point as X Y");
    request.point = {coordinates[0], coordinates[1]};
    return request;
}

// Loads the mask of source on the event loop; the error, if any.
std::optional<std::string> loadMask(QCoreApplication& application, const std::string& source) {
    std::optional<std::string> failure;
    bool done = false;
    // The callback writes to this function's locals by reference, so the function must not return
    // before it has run.
    TargetAlphaMask::load(source, &application, [&](const std::optional<std::string>& error) {
        failure = error;
        done = true;
        application.quit();
    });
    // The callback may already have run inside load. Its quit() would then have come before the
    // loop started and had no effect, so exec() would wait forever.
    if (!done) application.exec();
    return failure;
}

}  // namespace

int main(int argc, char** argv) {
    // Copied from argv before Qt is given it, so parsing sees the arguments exactly as typed.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Request request;
    try {
        request = parse(arguments);
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "tvs-score: %s\n", e.what());
        return 2;
    }

    QCoreApplication application(argc, argv);
    const auto source = TargetScoringEngine::imageSource(request.kind, request.image);
    // A kind without a picture source has no mask to load and goes straight to scoring.
    if (request.useMask && source) {
        if (const auto error = loadMask(application, *source)) {
            std::fprintf(stderr, "tvs-score: %s: %s\n", error->c_str(), source->c_str());
            return 2;
        }
    }

    // The mask is not among these arguments, so loading has to be finished before this call.
    const ShotScoreResult result =
        TargetScoringEngine::score(request.kind, request.point, request.rules, request.image, request.gongInches);
    Json line = Json::object();
    line["points"] = result.points;
    line["zone"] = result.name;
    line["hit"] = result.hit;
    line["noShoot"] = result.noShoot;
    line["obstacle"] = result.obstacle;
    std::printf("%s\n", compactJson(line).c_str());
    return 0;
}
