#pragma once

// The names that tvs-screenshot knows. Each area registers what it can set up
// inside the root in its own file in this folder, with a static registrar:
//
//   const ScreenshotRegistrar calibrationBoard(ScreenshotKind::view, "calibration-board",
//                                              "the calibration board the camera reads",
//                                              [](ScreenshotContext& context) { ... });
//
// A setup runs after the root has been built, sized and shown in the chosen
// language; it may push screens, open dialogs and drive the real stores and
// controllers. Whatever it cannot set up is reported with a thrown
// ScreenshotFailure (exit status 1).

#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvona {

class ManualScheduler;
class TarvonaSystemApp;

enum class ScreenshotKind { view, stage, scene, panel, dialog };

// "view", "stage", "scene", "panel" or "dialog": the option that names one.
const char* screenshotKindName(ScreenshotKind kind);

struct ScreenshotFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A name that only the program's state tells apart (a filter chip the centre
// does not show); its message lists the known names. Exit status 2.
struct ScreenshotUnknownName : ScreenshotFailure {
    using ScreenshotFailure::ScreenshotFailure;
};

// What a setup works with.
struct ScreenshotContext {
    TarvonaSystemApp& root;
    QSize size;
    QString languageCode;
    // The values of the options given on the command line, by name without "--"
    // (an option without a value maps to an empty text).
    std::map<std::string, std::string> options;
    // Lines the tool prints after writing the picture (for example a board's tag).
    std::vector<std::string> report;
    // The trainer home's run clock and timers: they move only when a setup
    // advances them, so a run's time in the picture is exactly what it asked for.
    ManualScheduler* homeClock = nullptr;

    std::optional<std::string> option(const std::string& name) const;
    // The option as a number; fallback when absent. Throws ScreenshotFailure when
    // it is not a finite number.
    double numberOption(const std::string& name, double fallback) const;
    // Runs the event loop until done() holds, for at most timeoutMs; false when it never held.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) const;
};

using ScreenshotSetup = std::function<void(ScreenshotContext& context)>;

struct ScreenshotEntry {
    std::string description;
    ScreenshotSetup setup;
};

// An option of its own that one or more setups read; listed by --help. An
// option with a setup of its own runs it after the screen's setup, before the
// panel and the dialog.
struct ScreenshotOption {
    bool takesValue = true;
    std::string description;
    ScreenshotSetup setup = {};
    // The value is a path of the caller's: made absolute before the tool enters its temporary HOME.
    bool callerPath = false;
};

// The registered names of one kind, sorted.
const std::map<std::string, ScreenshotEntry>& screenshotEntries(ScreenshotKind kind);
// The options that setups added, by name without "--".
const std::map<std::string, ScreenshotOption>& screenshotOptions();

class ScreenshotRegistrar {
public:
    ScreenshotRegistrar(ScreenshotKind kind, std::string name, std::string description, ScreenshotSetup setup);
};

class ScreenshotOptionRegistrar {
public:
    ScreenshotOptionRegistrar(std::string name, bool takesValue, std::string description, ScreenshotSetup setup = {});
    // An option whose value is a file of the caller's.
    static ScreenshotOptionRegistrar callerPath(std::string name, std::string description);
};

}  // namespace tarvona
