// tvs-screenshot: the application's root rendered offscreen to a PNG, as the
// shooter would see it.
//
//   tvs-screenshot [--size WxH] [--language pl|en] [--home DIR]
//                  [--view NAME | --stage NAME [--shots N] [--seconds S] |
//                   --scene KEY [--shots N] [--seconds S] | --panel SECTION]
//                  [--dialog NAME] [options of the views] OUT.png
//
// The root is built as the program builds it, with the trainer home as its
// first screen, sized to --size (1920x1080 by default) in the chosen language
// (Polish by default), in a fresh temporary HOME; --home DIR copies a fixture
// home into it first, so the fixture is never changed. No host runs: every call
// the application makes answers "unavailable" unless a view scripts an answer.
// The picture is taken once the home's start-up has settled. --view (or --stage, --scene, --panel) sets one screen up inside the
// root, --dialog then opens a dialog over whatever is shown, and the whole root
// is rendered. The names and the options that views add are listed by --help.
// The home's run clock and timers are a manual clock that only a setup moves,
// so a run in the picture is at exactly the time it asked for.
// Exit status 0 on success, 1 when a setup or the rendering fails, 2 on an
// unknown option or name (the known names are listed).

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/l10n/app_language.h"
#include "app/main/application_root.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace {

using namespace tarvona;

constexpr ScreenshotKind screenKinds[] = {ScreenshotKind::view, ScreenshotKind::stage, ScreenshotKind::scene,
                                          ScreenshotKind::panel};

struct Request {
    QSize size{1920, 1080};
    QString languageCode = QStringLiteral("pl");
    std::optional<std::filesystem::path> home;
    std::optional<std::pair<ScreenshotKind, std::string>> screen;
    std::optional<std::string> dialog;
    std::map<std::string, std::string> options;
    std::string output;
};

struct UsageError {
    std::string message;
};

void listNames(std::FILE* out) {
    for (ScreenshotKind kind : {ScreenshotKind::view, ScreenshotKind::stage, ScreenshotKind::scene,
                                ScreenshotKind::panel, ScreenshotKind::dialog}) {
        const auto& entries = screenshotEntries(kind);
        std::fprintf(out, "--%s names:%s\n", screenshotKindName(kind), entries.empty() ? " (none)" : "");
        for (const auto& [name, entry] : entries) {
            std::fprintf(out, "  %-24s %s\n", name.c_str(), entry.description.c_str());
        }
    }
}

constexpr const char* usage =
    "usage: tvs-screenshot [--size WxH] [--language pl|en] [--home DIR]\n"
    "                      [--view NAME | --stage NAME [--shots N] [--seconds S] |\n"
    "                       --scene KEY [--shots N] [--seconds S] | --panel SECTION]\n"
    "                      [--dialog NAME] [options] OUT.png\n";

void printHelp() {
    std::printf("%s\n", usage);
    std::printf(
        "--stage opens a built-in stage from the training centre; --shots N starts its run and fires N shots\n"
        "at the live targets' centres, spread over --seconds S (2 by default) of the run clock.\n\n");
    listNames(stdout);
    std::printf("options of the views:%s\n", screenshotOptions().empty() ? " (none)" : "");
    for (const auto& [name, option] : screenshotOptions()) {
        const std::string shown = "--" + name + (option.takesValue ? " VALUE" : "");
        std::printf("  %-24s %s\n", shown.c_str(), option.description.c_str());
    }
}

QSize parseSize(const std::string& text) {
    const auto x = text.find('x');
    try {
        if (x == std::string::npos) throw std::invalid_argument("no x");
        std::size_t usedWidth = 0, usedHeight = 0;
        const int width = std::stoi(text.substr(0, x), &usedWidth);
        const int height = std::stoi(text.substr(x + 1), &usedHeight);
        if (usedWidth != x || usedHeight != text.size() - x - 1 || width < 1 || height < 1 || width > 16384 ||
            height > 16384) {
            throw std::invalid_argument("range");
        }
        return {width, height};
    } catch (const std::exception&) {
        throw UsageError{"--size takes WxH with each side 1..16384, not \"" + text + "\""};
    }
}

// --shots takes a whole number 0..1000 and --seconds a number of seconds above 0
// and at most an hour; both, and --laser-tuning, only with --stage or --scene.
void checkRunOptions(const Request& request) {
    const bool runsScene = request.screen && (request.screen->first == ScreenshotKind::stage ||
                                              request.screen->first == ScreenshotKind::scene);
    if (request.options.contains("laser-tuning") && !runsScene) {
        throw UsageError{"--laser-tuning needs --stage or --scene"};
    }
    for (const char* name : {"shots", "seconds"}) {
        const auto given = request.options.find(name);
        if (given == request.options.end()) continue;
        if (!runsScene) throw UsageError{std::string("--") + name + " needs --stage or --scene"};
        const std::string& text = given->second;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool number = error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
        const bool fits = std::string(name) == "shots" ? number && value >= 0 && value <= 1000 && value == std::floor(value)
                                                       : number && value > 0 && value <= 3600;
        if (!fits) {
            throw UsageError{std::string("--") + name + (std::string(name) == "shots"
                                                              ? " takes a whole number 0..1000"
                                                              : " takes seconds above 0 and at most 3600") +
                             ", not \"" + text + "\""};
        }
    }
}

Request parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::map<std::string, std::string> given;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= arguments.size()) throw UsageError{arguments[i] + " needs a value"};
        return arguments[++i];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            if (!request.output.empty()) throw UsageError{"more than one output file"};
            request.output = argument;
            continue;
        }
        const std::string name = argument.substr(2);
        if (name == "size") {
            request.size = parseSize(value(i));
        } else if (name == "language") {
            const std::string& code = value(i);
            if (code != "pl" && code != "en") throw UsageError{"--language takes pl or en"};
            request.languageCode = QString::fromStdString(code);
        } else if (name == "home") {
            request.home = value(i);
        } else if (name == "dialog") {
            request.dialog = value(i);
        } else if (name == "shots" || name == "seconds") {
            request.options[name] = value(i);
        } else if (const auto kind = [&]() -> std::optional<ScreenshotKind> {
                       for (ScreenshotKind k : screenKinds) {
                           if (name == screenshotKindName(k)) return k;
                       }
                       return std::nullopt;
                   }()) {
            if (request.screen) throw UsageError{"only one of --view, --stage, --scene and --panel"};
            request.screen = std::pair{*kind, value(i)};
        } else if (const auto option = screenshotOptions().find(name); option != screenshotOptions().end()) {
            request.options[name] = option->second.takesValue ? value(i) : std::string();
        } else {
            throw UsageError{"unknown option " + argument};
        }
    }
    if (request.output.empty()) throw UsageError{"no output file"};
    checkRunOptions(request);
    if (request.screen && !screenshotEntries(request.screen->first).count(request.screen->second)) {
        throw UsageError{"unknown " + std::string(screenshotKindName(request.screen->first)) + " name \"" +
                         request.screen->second + "\""};
    }
    if (request.dialog && !screenshotEntries(ScreenshotKind::dialog).count(*request.dialog)) {
        throw UsageError{"unknown dialog name \"" + *request.dialog + "\""};
    }
    return request;
}

// A fresh HOME, with the fixture home copied in when one is given.
void prepareHome(const QTemporaryDir& home, const std::optional<std::filesystem::path>& fixture) {
    if (fixture) {
        std::error_code error;
        std::filesystem::copy(*fixture, home.path().toStdString(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              error);
        if (error) throw ScreenshotFailure("cannot copy the home " + fixture->string() + ": " + error.message());
    }
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    unsetenv("USERPROFILE");
    // A private runtime folder, so that Qt has one and nothing of the caller's is touched.
    const std::filesystem::path runtime = std::filesystem::path(home.path().toStdString()) / ".runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::filesystem::current_path(home.path().toStdString());
}

// Lets the home's start-up settle: the file tasks it queued have run and their
// completions, which may queue the next step of a chain, have been delivered.
void settleStartUp(const ScreenshotContext& context) {
    constexpr int chainSteps = 4;
    for (int step = 0; step < chainSteps; ++step) {
        auto reached = std::make_shared<std::atomic<bool>>(false);
        postFileTask([reached] { *reached = true; });
        context.pumpUntil([&] { return reached->load(); });
        context.pumpUntil([] { return false; }, 20);
    }
}

int render(const Request& request) {
    AppLanguage::choose(request.languageCode);

    ManualScheduler homeClock;
    std::unique_ptr<TarvonaSystemApp> root(makeApplicationRoot(homeClock, StartupFilm::ended));
    root->resize(request.size);
    root->show();
    ScreenshotContext context{*root, request.size, request.languageCode, request.options, {}};
    context.homeClock = &homeClock;
    settleStartUp(context);
    if (request.screen) screenshotEntries(request.screen->first).at(request.screen->second).setup(context);
    if (request.dialog) screenshotEntries(ScreenshotKind::dialog).at(*request.dialog).setup(context);
    // Lets layouts, posted events and first paints settle.
    context.pumpUntil([] { return false; }, 150);

    QImage picture(request.size, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    root->render(&picture);
    if (!picture.save(QString::fromStdString(request.output), "PNG")) {
        throw ScreenshotFailure("cannot write " + request.output);
    }
    for (const std::string& line : context.report) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            printHelp();
            return 0;
        }
    }
    Request request;
    try {
        request = parseArguments(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n%s\n", error.message.c_str(), usage);
        listNames(stderr);
        return 2;
    }
    // The tool works inside its temporary home: a relative output is the caller's.
    request.output = std::filesystem::absolute(request.output).string();
    QTemporaryDir home;
    try {
        if (!home.isValid()) throw ScreenshotFailure("cannot create a temporary home");
        prepareHome(home, request.home);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n", error.what());
        return 1;
    }
    // The picture is rendered offscreen whatever display the caller has.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt sees none of the tool's own options.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    try {
        return render(request);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n", error.what());
        return 1;
    }
}
