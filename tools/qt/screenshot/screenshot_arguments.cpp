/*
 * Turns the argument list into a ScreenshotRequest in one pass from left to right, then checks
 * what can only be judged once every option has been read: the output file, the run options, the
 * registered names and which options go together. Each refusal is thrown as ScreenshotUsageError,
 * so the caller gets a complete request or none. Names and additional options are looked up in the
 * registry, so the registrars must have run before parsing starts.
 */
#include "tools/qt/screenshot/screenshot_arguments.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tarvona {
namespace {

// The kinds that share request.screen, of which a command line may give one. Panel and dialog are
// left out because they have fields of their own and can be combined with a screen.
constexpr ScreenshotKind screenKinds[] = {ScreenshotKind::view, ScreenshotKind::stage, ScreenshotKind::scene};

QSize parseSize(const std::string& text) {
    const auto x = text.find('x');
    try {
        if (x == std::string::npos) throw std::invalid_argument("no x");
        std::size_t usedWidth = 0, usedHeight = 0;
        const int width = std::stoi(text.substr(0, x), &usedWidth);
        const int height = std::stoi(text.substr(x + 1), &usedHeight);
        // std::stoi stops at the first character it can't use, so the used lengths must cover both
        // sides of the x. "1920x1080" uses 4 and 4 of its 9 characters; "1920x1080px" uses 4 of
        // the 6 after the x and is refused.
        if (usedWidth != x || usedHeight != text.size() - x - 1 || width < 1 || height < 1 || width > 16384 ||
            height > 16384) {
            throw std::invalid_argument("range");
        }
        return {width, height};
    } catch (const std::exception&) {
        // Also reached by the exceptions std::stoi throws for text without a number or one too
        // large for an int, so every bad size gives the same message.
        throw ScreenshotUsageError{"--size takes WxH with each side 1..16384, not \"" + text + "\""};
    }
}

// --shots takes a whole number 0..1000 and --seconds a number of seconds above 0
// and at most an hour; both, and --laser-tuning, only with --stage or --scene.
void checkRunOptions(const ScreenshotRequest& request) {
    const bool runsScene = request.screen && (request.screen->first == ScreenshotKind::stage ||
                                              request.screen->first == ScreenshotKind::scene);
    if (request.options.contains("laser-tuning") && !runsScene) {
        throw ScreenshotUsageError{"--laser-tuning needs --stage or --scene"};
    }
    // An absent option is skipped, and no default is written into the map: the setups choose their
    // own fallback.
    for (const char* name : {"shots", "seconds"}) {
        const auto given = request.options.find(name);
        if (given == request.options.end()) continue;
        if (!runsScene) throw ScreenshotUsageError{std::string("--") + name + " needs --stage or --scene"};
        const std::string& text = given->second;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end check refuses trailing text such as "2.5s"; isfinite is needed because
        // from_chars also reads "inf" and "nan".
        const bool number = error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
        // A value equal to its floor is whole, so "3" and "3.0" pass as shots and "2.5" does not.
        // Zero is allowed for shots but not for seconds.
        const bool fits = std::string(name) == "shots" ? number && value >= 0 && value <= 1000 && value == std::floor(value)
                                                       : number && value > 0 && value <= 3600;
        if (!fits) {
            throw ScreenshotUsageError{std::string("--") + name +
                                       (std::string(name) == "shots" ? " takes a whole number 0..1000"
                                                                     : " takes seconds above 0 and at most 3600") +
                                       ", not \"" + text + "\""};
        }
    }
}

}  // namespace

ScreenshotRequest parseScreenshotArguments(const std::vector<std::string>& arguments) {
    ScreenshotRequest request;
    // Moves the loop's own index onto the value, so the loop doesn't read it again as an argument.
    // The next argument is taken whatever it looks like: in "--home --size", "--size" becomes the
    // home.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= arguments.size()) throw ScreenshotUsageError{arguments[i] + " needs a value"};
        return arguments[++i];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Whatever doesn't begin with two dashes is the output file, even a name with a single
        // dash.
        if (argument.rfind("--", 0) != 0) {
            if (!request.output.empty()) throw ScreenshotUsageError{"more than one output file"};
            request.output = argument;
            continue;
        }
        const std::string name = argument.substr(2);
        if (name == "size") {
            request.size = parseSize(value(i));
        } else if (name == "language") {
            const std::string& code = value(i);
            if (code != "pl" && code != "en") throw ScreenshotUsageError{"--language takes pl or en"};
            request.languageCode = QString::fromStdString(code);
        } else if (name == "home") {
            request.home = value(i);
        } else if (name == "dialog") {
            request.dialog = value(i);
        } else if (name == "panel") {
            request.panel = value(i);
        } else if (name == "shown-texts") {
            request.shownTexts = value(i);
        } else if (name == "shots" || name == "seconds") {
            // Kept as text and checked after the loop, since --shots may stand before the --scene
            // it needs. When repeated, the last value wins.
            request.options[name] = value(i);
        } else if (const auto kind = [&]() -> std::optional<ScreenshotKind> {
                       for (ScreenshotKind k : screenKinds) {
                           if (name == screenshotKindName(k)) return k;
                       }
                       // No screen kind has this name, so the chain goes on to the registered
                       // options.
                       return std::nullopt;
                   }()) {
            if (request.screen) throw ScreenshotUsageError{"only one of --view, --stage and --scene"};
            request.screen = std::pair{*kind, value(i)};
        } else if (const auto option = screenshotOptions().find(name); option != screenshotOptions().end()) {
            // Looked up last, so a registered option can't replace a built-in one of the same
            // name. An option without a value is stored as empty text; its presence in the map is
            // what counts.
            request.options[name] = option->second.takesValue ? value(i) : std::string();
        } else {
            throw ScreenshotUsageError{"unknown option " + argument};
        }
    }
    if (request.output.empty()) throw ScreenshotUsageError{"no output file"};
    checkRunOptions(request);
    if (request.screen && !screenshotEntries(request.screen->first).count(request.screen->second)) {
        throw ScreenshotUsageError{"unknown " + std::string(screenshotKindName(request.screen->first)) + " name \"" +
                         request.screen->second + "\""};
    }
    // A panel without any screen passes; one over a view or a scene is refused.
    if (request.panel && request.screen && request.screen->first != ScreenshotKind::stage) {
        throw ScreenshotUsageError{"--panel opens over a stage: only with --stage, or alone"};
    }
    for (const auto& [kind, name] : {std::pair{ScreenshotKind::panel, request.panel},
                                     std::pair{ScreenshotKind::dialog, request.dialog}}) {
        if (name && !screenshotEntries(kind).count(*name)) {
            throw ScreenshotUsageError{"unknown " + std::string(screenshotKindName(kind)) + " name \"" + *name + "\""};
        }
    }
    return request;
}

}  // namespace tarvona
