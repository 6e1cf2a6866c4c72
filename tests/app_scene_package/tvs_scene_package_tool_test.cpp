#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "engine/asset_path.h"
#include "engine/core/json.h"

namespace tarvona {
namespace {

struct ToolRun {
    int status = -1;
    Json printed;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromStdString((binaryFolder() / "tvs-scene-package").string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    ToolRun run;
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.printed = parseJson(process.readAllStandardOutput().trimmed().toStdString()).value_or(Json());
    return run;
}

TEST(TvsScenePackageTool, EncodesABuiltInStageThatChecksAsInstallable) {
    QTemporaryDir folder;
    const QString package = folder.filePath("El Presidente.tvscene");
    ASSERT_EQ(runTool({"encode", "El Presidente", package}).status, 0);
    const ToolRun checked = runTool({"check", package});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.printed, (Json{{"name", "El Presidente"}, {"minimumAppVersion", "1.0.3"}, {"images", 1},
                                     {"targetTypes", 1}}));
}

TEST(TvsScenePackageTool, RefusedPackagesAndBadArgumentsExitWithTwo) {
    QTemporaryDir folder;
    const ToolRun missing = runTool({"check", folder.filePath("none.tvscene")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.printed,
              (Json{{"error", "Nie można otworzyć paczki. Wybierz plik .tvscene wyeksportowany z TarvonaSystem."}}));
    EXPECT_EQ(runTool({"encode", "No Such Stage", folder.filePath("x.tvscene")}).status, 2);
    EXPECT_EQ(runTool({"check"}).status, 2);
}

}  // namespace
}  // namespace tarvona
