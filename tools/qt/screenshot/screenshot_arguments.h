#pragma once

// The command line of tvs-screenshot: the picture it asks for, or why it is
// refused (exit status 2).

#include <QSize>
#include <QString>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {

struct ScreenshotRequest {
    QSize size{1920, 1080};
    QString languageCode = QStringLiteral("pl");
    std::optional<std::filesystem::path> home;
    std::optional<std::pair<ScreenshotKind, std::string>> screen;
    // The panel section (or "menu") opened over the stage, then the dialog over everything.
    std::optional<std::string> panel;
    std::optional<std::string> dialog;
    // The values of --shots, --seconds and the views' own options, by name without "--".
    std::map<std::string, std::string> options;
    // --shown-texts: where to write the texts the picture shows, for tvs-l10n-check --shown.
    std::optional<std::filesystem::path> shownTexts;
    std::string output;
};

// An unknown option or name, a value out of range or a missing output file.
struct ScreenshotUsageError {
    std::string message;
};

// The request that the arguments (without the program's name) make; throws
// ScreenshotUsageError when they make none. Names are checked against the registry.
ScreenshotRequest parseScreenshotArguments(const std::vector<std::string>& arguments);

}  // namespace tarvona
