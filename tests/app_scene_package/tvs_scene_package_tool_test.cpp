/*
 * Runs the tvs-scene-package program as a separate tool and judges it by exit status and printed
 * JSON, first encoding a built-in stage and checking the result, then giving it input it must
 * refuse.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/support/tool_run.h"

namespace tarvona {
namespace {

using testing::ToolRun;

testing::ToolRun runTool(const QStringList& arguments) { return testing::runTool("tvs-scene-package", arguments); }

TEST(TvsScenePackageTool, EncodesABuiltInStageThatChecksAsInstallable) {
    QTemporaryDir folder;
    const QString package = folder.filePath("El Presidente.tvscene");
    // Stops the test here on failure, since the check below needs the package this call writes.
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
    // An unknown stage name and a missing path both give status 2, the same as an unreadable
    // package.
    EXPECT_EQ(runTool({"encode", "No Such Stage", folder.filePath("x.tvscene")}).status, 2);
    EXPECT_EQ(runTool({"check"}).status, 2);
}

}  // namespace
}  // namespace tarvona
