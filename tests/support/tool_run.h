#pragma once

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "engine/asset_path.h"
#include "engine/core/json.h"

namespace tarvona::testing {

// One run of a command-line tool of the bin folder that prints one JSON line.
struct ToolRun {
    int status = -1;  // -1 when the tool did not end normally
    Json printed;     // null when the line is no JSON
};

inline ToolRun runTool(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromStdString((binaryFolder() / tool).string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    ToolRun run;
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.printed = parseJson(process.readAllStandardOutput().trimmed().toStdString()).value_or(Json());
    return run;
}

}  // namespace tarvona::testing
