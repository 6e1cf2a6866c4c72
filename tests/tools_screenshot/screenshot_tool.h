#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "engine/asset_path.h"

namespace tarvona::testing {

// One run of tvs-screenshot into a temporary folder.
struct ScreenshotRun {
    int exitCode = -1;
    QString output;  // standard output
    QString errors;  // standard error
    QImage picture;  // the written PNG, null when none was written
};

inline ScreenshotRun runScreenshot(const QStringList& arguments) {
    QTemporaryDir folder;
    const QString png = folder.filePath("shot.png");
    QProcess tool;
    tool.start(QString::fromStdString((binaryFolder() / "tvs-screenshot").string()), QStringList(arguments) << png);
    ScreenshotRun run;
    if (!tool.waitForFinished(120000)) return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.output = QString::fromUtf8(tool.readAllStandardOutput());
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    run.picture = QImage(png);
    return run;
}

}  // namespace tarvona::testing
