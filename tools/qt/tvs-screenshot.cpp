// tvs-screenshot: the application's root rendered offscreen to a PNG, as the
// shooter would see it.
//
//   tvs-screenshot [--size WxH] [--language pl|en] [--home DIR]
//                  [--view NAME | --stage NAME [--shots N] [--seconds S] |
//                   --scene KEY [--shots N] [--seconds S]]
//                  [--panel SECTION [--hidden]] [--dialog NAME] [--shown-texts FILE]
//                  [options of the views] OUT.png
//
// The root is built as the program builds it, with the trainer home as its
// first screen, sized to --size (1920x1080 by default) in the chosen language
// (Polish by default), in a fresh temporary HOME; --home DIR copies a fixture
// home into it first, so the fixture is never changed. No host runs: every call
// the application makes answers "unavailable" unless a view scripts an answer.
// The picture is taken once the home's start-up has settled. --view (or --stage,
// --scene) sets one screen up inside the root, --panel then opens the projection
// panel over the stage (the selected one without --stage), --dialog opens a
// dialog over whatever is shown, and the whole root is rendered. The names and the options that views add are listed by --help.
// --shown-texts FILE also writes the texts the picture shows, which
// tvs-l10n-check --shown reads.
// The home's run clock and timers are a manual clock that only a setup moves,
// so a run in the picture is at exactly the time it asked for.
// Exit status 0 on success, 1 when a setup or the rendering fails, 2 on an
// unknown option or name (the known names are listed).

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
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
#include "engine/core/file_store.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tools/qt/screenshot/screenshot_arguments.h"
#include "tools/qt/screenshot/screenshot_registry.h"
#include "tools/qt/screenshot/shown_texts.h"

namespace {

using namespace tarvona;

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
    "                       --scene KEY [--shots N] [--seconds S]]\n"
    "                      [--panel SECTION [--hidden]] [--dialog NAME] [--shown-texts FILE] [options] OUT.png\n";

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

int render(const ScreenshotRequest& request) {
    AppLanguage::choose(request.languageCode);

    ManualScheduler homeClock;
    std::unique_ptr<TarvonaSystemApp> root(makeApplicationRoot(homeClock, StartupFilm::ended));
    root->resize(request.size);
    root->show();
    ScreenshotContext context{*root, request.size, request.languageCode, request.options, {}};
    context.homeClock = &homeClock;
    settleStartUp(context);
    if (request.screen) screenshotEntries(request.screen->first).at(request.screen->second).setup(context);
    for (const auto& [name, option] : screenshotOptions()) {
        if (option.setup && request.options.contains(name)) option.setup(context);
    }
    if (request.panel) screenshotEntries(ScreenshotKind::panel).at(*request.panel).setup(context);
    if (request.dialog) screenshotEntries(ScreenshotKind::dialog).at(*request.dialog).setup(context);
    // Lets layouts, posted events and first paints settle.
    context.pumpUntil([] { return false; }, 150);

    QImage picture(request.size, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    root->render(&picture);
    if (!picture.save(QString::fromStdString(request.output), "PNG")) {
        throw ScreenshotFailure("cannot write " + request.output);
    }
    if (request.shownTexts && !writeFileInPlace(*request.shownTexts, shownTextsOf(*root))) {
        throw ScreenshotFailure("cannot write " + request.shownTexts->string());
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
    ScreenshotRequest request;
    try {
        request = parseScreenshotArguments(arguments);
    } catch (const ScreenshotUsageError& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n%s\n", error.message.c_str(), usage);
        listNames(stderr);
        return 2;
    }
    // The tool works inside its temporary home: a relative output or input file is the caller's.
    request.output = std::filesystem::absolute(request.output).string();
    for (auto& [name, value] : request.options) {
        const auto option = screenshotOptions().find(name);
        if (option != screenshotOptions().end() && option->second.callerPath) {
            value = std::filesystem::absolute(value).string();
        }
    }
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
    } catch (const ScreenshotUnknownName& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tvs-screenshot: %s\n", error.what());
        return 1;
    }
}
