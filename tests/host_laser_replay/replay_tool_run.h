/*
 * Runs the replay tool as a child process for the tests and gathers what it leaves behind. The
 * call blocks until the tool ends, then splits stdout into lines and parses each as JSON.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace tarvona::testing {

// One run of tvs-laser-replay: its exit code, its JSON lines and what it wrote to stderr.
struct ToolRun {
    int exitCode = -1;
    std::vector<Json> lines;
    std::string errors;
};

inline ToolRun runReplay(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/tvs-laser-replay", arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    ToolRun run;
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError().toStdString();
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const auto json = parseJson(line.toStdString());
        // A line that does not parse fails the test but is left out, so `lines` holds parsed
        // values only.
        EXPECT_TRUE(json) << line.toStdString();
        if (json) run.lines.push_back(*json);
    }
    return run;
}

}  // namespace tarvona::testing
