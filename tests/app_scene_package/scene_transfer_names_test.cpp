/*
 * Checks the two rules that give scene packages their names: turning a stage's name into a file
 * name, and finding a free name for a stage that is imported. Rows of input and expected text
 * drive both tests, and the text is compared exactly, Polish letters included. The stages the
 * second rule searches are built here from bare names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage/core/stage_names.h"
#include "app/main/scene_package/scene_package_file_name.h"

namespace tarvona {
namespace {

TEST(ScenePackageFileName, KeepsLettersDigitsPolishLettersSpaceUnderscoreAndHyphen) {
    const struct {
        const char* stage;
        const char* file;
    } cases[] = {
        {"Trening: dom/las", "Trening_ dom_las.tvscene"},
        {"IPSC Short", "IPSC Short.tvscene"},
        {"Zażółć gęślą jaźń ŻÓŁW-2_b", "Zażółć gęślą jaźń ŻÓŁW-2_b.tvscene"},
        {"a.b\\c*?\"<>|", "a_b_c______.tvscene"},
        {"Café ü", "Caf_ _.tvscene"},    // letters outside a-z and Polish are replaced, one each
        {"Cel 🎯", "Cel _.tvscene"},     // a character beyond U+FFFF is one character
        {"..", "__.tvscene"},            // never a path of its own
        {"", ".tvscene"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggestedScenePackageFileName(QString::fromUtf8(c.stage)).toStdString(), c.file) << c.stage;
    }
}

// Takes the names by value so that each can be moved into its stage; nothing but the name is set.
std::vector<StageConfiguration> stagesNamed(std::vector<std::string> names) {
    std::vector<StageConfiguration> stages;
    for (std::string& name : names) {
        StageConfiguration stage;
        stage.name = std::move(name);
        stages.push_back(std::move(stage));
    }
    return stages;
}

// In the third row "ipsc short" takes the plain name and "(IMPORT 2)" the next, so 3 is the first
// free number.
TEST(ImportedStageName, IsThePackagesNameOrTheFirstFreeImportNumberIgnoringCase) {
    const struct {
        std::vector<std::string> existing;
        const char* package;
        const char* proposal;
    } cases[] = {
        {{"Bill Drill"}, "IPSC Short", "IPSC Short"},
        {{"IPSC Short"}, "IPSC Short", "IPSC Short (import 2)"},
        {{"ipsc short", "IPSC SHORT (IMPORT 2)"}, "IPSC Short", "IPSC Short (import 3)"},
        {{"Łąka", "ŁĄKA (import 2)", "łąka (Import 3)"}, "Łąka", "Łąka (import 4)"},
        {{"IPSC Short (import 2)"}, "IPSC Short", "IPSC Short"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proposedImportedStageName(c.package, stagesNamed(c.existing)), c.proposal) << c.proposal;
    }
    // Ignoring case has to treat ß as equal to SS, though the two spellings differ in length.
    EXPECT_TRUE(stageNameTaken("straße", stagesNamed({"STRASSE"})));
    EXPECT_FALSE(stageNameTaken("Las ", stagesNamed({"Las"})));  // the caller trims
}

}  // namespace
}  // namespace tarvona
