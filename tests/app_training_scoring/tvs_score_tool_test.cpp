/*
 * Runs the tvs-score program as a separate process and checks what a caller sees of it: exit code,
 * standard output and standard error. A scored shot gives one JSON line on output; bad arguments
 * give code 2 and one line on error. The custom picture tests first write a picture and a rules
 * file and pass their paths, so both must be complete on disk before the process starts.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/stage/core/target_alpha_mask.h"
#include "app/training/custom_target_editor_state.h"
#include "engine/asset_path.h"
#include "engine/core/json.h"
#include "tests/app_training_scoring/mask_pictures.h"

namespace tarvona {
namespace {

struct ScorerRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The arguments go over as a list with no shell between, so paths need no quoting. A run still
// unfinished after 60 seconds is recorded with EXPECT, as ASSERT cannot be used in a function that
// returns a value.
ScorerRun runScorer(const std::vector<std::string>& arguments) {
    QProcess process;
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    process.start(QString::fromStdString((binaryFolder() / "tvs-score").string()), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(TvsScoreTool, PrintsOneJsonLineForAShot) {
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--kind", "ts9Francuz", "0.75", "0.54"},
         R"({"points":3,"zone":"3","hit":true,"noShoot":false,"obstacle":false})"},
        {{"--kind", "steel", "--gong", "2", "0.919", "0.5"},
         R"({"points":0,"zone":"HIT","hit":true,"noShoot":false,"obstacle":false})"},
        {{"--kind", "idpa", "0.01", "0.5"}, R"({"points":-5,"zone":"MISS","hit":false,"noShoot":false,"obstacle":false})"},
        {{"--kind", "noShoot", "--no-mask", "0.5", "0.5"},
         R"({"points":-10,"zone":"NO-SHOOT","hit":true,"noShoot":false,"obstacle":false})"},
    };
    for (const auto& c : cases) {
        const ScorerRun run = runScorer(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The match is exact, so key order and the closing line feed belong to the output format.
        // arguments[1] is the kind and names the failing case.
        EXPECT_EQ(run.out, c.line + "\n") << c.arguments[1];
    }
}

TEST(TvsScoreTool, ScoresACustomPictureWithItsRules) {
    QImage picture(320, 240, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Columns 0 to 159 turn black, the rest stay transparent. The temporary painter ends with the
    // statement, before the picture is saved.
    QPainter(&picture).fillRect(0, 0, 160, 240, Qt::black);
    const std::string image = testing::savePicture(picture, "tool-picture.png");
    const std::string rules = (std::filesystem::current_path() / "tool-rules.json").string();
    // The temporary stream closes at the end of the statement, so the rules are written out before
    // the tool reads them.
    std::ofstream(rules) << R"({"zones": [{"name": "Głowa", "shape": "ellipse", "role": "noShoot", "points": -7,
        "bounds": [0.1, 0.1, 0.3, 0.3]}], "outsidePoints": 2, "onHit": "keep", "hitsToHide": 1})";

    const auto shot = [&](const char* x, const char* y) {
        return runScorer({"--kind", "customImage", "--image", image, "--rules", rules, x, y}).out;
    };
    EXPECT_EQ(shot("0.2", "0.2"), R"({"points":-7,"zone":"NO-SHOOT / Głowa","hit":true,"noShoot":true,"obstacle":false})"
                                  "\n");
    // Pixel (128, 192) is black but outside the ellipse, so it earns the outsidePoints of 2.
    EXPECT_EQ(shot("0.4", "0.8"), R"({"points":2,"zone":"OBRZEŻE","hit":true,"noShoot":false,"obstacle":false})"
                                  "\n");
    // Pixel (224, 192) is transparent: a miss, for which outsidePoints does not count.
    EXPECT_EQ(shot("0.7", "0.8"), R"({"points":0,"zone":"MISS","hit":false,"noShoot":false,"obstacle":false})"
                                  "\n");
}

// Rules saved by the zone editor, stored as the stage file stores them, score
// with the tool as the editor drew them: the picture (2 : 1) lies fitted in
// the 320 x 240 box, between bands of 40 at the top and bottom.
TEST(TvsScoreTool, ScoresTheZonesTheEditorSaved) {
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    const std::string image = testing::savePicture(picture, "editor-picture.png");
    // Two opaque pixels of four bytes each, in one row of 8 bytes; 2 x 1 has the proportions of
    // the 200 x 100 picture.
    const auto mask = TargetAlphaMask::fromRgba(2, 1, std::vector<std::uint8_t>(8, 255).data(), 8);
    TargetTypeDefinition type;
    type.imageSource = image;
    CustomTargetEditorState editor(type);
    // The editor is given an address, so the mask is declared where it outlives the editor's use
    // of it.
    editor.mask = &*mask;
    editor.chooseShape(CustomZoneShape::rectangle);
    editor.begin();
    // The drag spans x 0.1 to 0.3 and y 0.2 to 0.6 of the picture, so the zone's centre is (0.2,
    // 0.4).
    editor.startDrag({0.1, 0.2});
    editor.updateDrag({0.3, 0.6});
    editor.endDrag();
    editor.typeZoneName("Tors");
    editor.typeZonePoints("7");
    const std::optional<TargetTypeDefinition> saved = editor.save();
    ASSERT_TRUE(saved && saved->customRules);
    const std::string rules = (std::filesystem::current_path() / "editor-rules.json").string();
    std::ofstream(rules) << prettyJson(saved->customRules->toJson());

    // The picture fills the width, so x stays 0.2; y moves from the picture to the box as (40 +
    // 64) / 240, about 0.433.
    const Point centre{0.2, (40 + 0.4 * 160) / 240};
    const ScorerRun run = runScorer({"--kind", "customImage", "--image", image, "--rules", rules,
                                     std::to_string(centre.x), std::to_string(centre.y)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, R"({"points":7,"zone":"Tors","hit":true,"noShoot":false,"obstacle":false})"
                       "\n");
}

TEST(TvsScoreTool, BadArgumentsExitWithTwo) {
    const std::string broken = (std::filesystem::current_path() / "tool-broken.json").string();
    std::ofstream(broken) << R"({"zones": [], "onHit": "keep", "hitsToHide": 0})";
    const std::vector<std::vector<std::string>> cases{
        {"0.5", "0.5"},
        {"--kind", "ts9", "0.5", "0.5"},
        {"--kind", "ipsc", "0.5"},
        {"--kind", "ipsc", "half", "0.5"},
        {"--kind", "steel", "--gong", "3", "0.5", "0.5"},
        {"--kind", "ipsc", "--colour", "red", "0.5", "0.5"},
        {"--kind", "customImage", "--rules", broken, "0.5", "0.5"},
        {"--kind", "customImage", "--image", "/no/such/picture.png", "0.5", "0.5"},
    };
    for (const auto& arguments : cases) {
        const ScorerRun run = runScorer(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0];
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("tvs-score: ")) << run.err;
        // The first line feed must be the last character. An empty text would pass here, as both
        // sides wrap to the same value, so the prefix check above is what catches it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
}  // namespace tarvona
