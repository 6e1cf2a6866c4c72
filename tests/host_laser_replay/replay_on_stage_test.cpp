// The laser replay with a calibration and a stage: each spot's picture point,
// the target and zone it hits on the stage as the home lays it out, and the
// live road's gate and scene-light guard.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_profile.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tests/host_laser_replay/replay_tool_run.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tools/laser_replay/replay_stage.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

constexpr int width = 320;
constexpr int height = 180;
const char* const stageName = "El Presidente";

using testing::runReplay;
using testing::ToolRun;

// Every line the tool printed, for a failure's message.
std::string printed(const ToolRun& run) {
    std::string text = run.errors;
    for (const Json& line : run.lines) text += "\n" + line.dump();
    return text;
}

std::vector<Json> spotLines(const ToolRun& run) {
    std::vector<Json> spots;
    for (const Json& line : run.lines) {
        if (line.contains("x")) spots.push_back(line);
    }
    return spots;
}

// A point of the picture where the stage gives `zone` on a target (or no target
// at all for "MISS"), searched on a grid over the stage above its control bar.
std::optional<NormalisedPoint> pointWithZone(const ReplayStage& stage, const std::string& zone) {
    for (int row = 8; row < 44; ++row) {
        for (int column = 4; column < 92; ++column) {
            const NormalisedPoint picture{(column + 0.5) / 96, (row + 0.5) / 54};
            // The spot covers some picture pixels: its neighbours must give the same.
            bool same = true;
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {0.012, 0.0}, {-0.012, 0.0}, {0.0, 0.02}, {0.0, -0.02}}) {
                const StageShot shot = stage.shootAt({picture.x + dx, picture.y + dy});
                same = same && shot.zone == zone && (zone == "MISS") == !shot.targetIndex;
            }
            if (same) return picture;
        }
    }
    return std::nullopt;
}

// A recording of four pulses on the picture: in the A zone of a target, in its
// C zone, off every target, and again off target four frames (133 ms) later,
// within the live road's 160 ms gap.
class ReplayOnStage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        const auto stage = ReplayStage::open(stageName, 1920, 1080, error);
        ASSERT_TRUE(stage) << error;
        const auto a = pointWithZone(*stage, "A");
        const auto c = pointWithZone(*stage, "C");
        const auto off = pointWithZone(*stage, "MISS");
        ASSERT_TRUE(a && c && off);
        targets = new std::vector<NormalisedPoint>{*a, *c, *off, {off->x + 0.1, off->y}};
        ASSERT_FALSE(stage->shootAt(targets->back()).targetIndex.has_value());

        SyntheticLaserSceneSettings s;
        s.width = width;
        s.height = height;
        s.noise = 2;
        const int firstFrames[] = {30, 42, 54, 58};
        for (std::size_t k = 0; k < targets->size(); ++k) {
            const NormalisedPoint& p = (*targets)[k];
            s.pulses.push_back({.firstFrame = firstFrames[k], .frames = 2, .x = s.areaLeft + p.x * (s.areaRight - s.areaLeft),
                                .y = s.areaTop + p.y * (s.areaBottom - s.areaTop), .radius = 2});
        }
        scene = new SyntheticLaserScene(s);
    }
    static void TearDownTestSuite() {
        delete targets;
        delete scene;
    }

    // Raw frames of the recording in a folder of their own.
    static QString writeFrames(const char* name) {
        const fs::path dir = fs::current_path() / name;
        fs::create_directories(dir);
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 70; ++i) {
            scene->render(i, pixels);
            char file[16];
            std::snprintf(file, sizeof file, "%04d.bgra", i + 1);
            std::ofstream(dir / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        }
        return QString::fromStdString(dir.string());
    }
    // The calibration that maps the scene's projection area onto the picture, as the calibration stores it.
    static QString writeProfile() {
        const NativeScreenMapping mapping = scene->mapping();
        CalibrationProfileValues values;
        values.mapping = ScreenMapping{std::vector<double>(mapping.h().begin(), mapping.h().end()), 0, mapping.aspect()};
        const fs::path path = fs::current_path() / "calibration_v2.json";
        EXPECT_TRUE(writeFileAtomically(path, buildCalibrationProfile(values).dump(2)));
        return QString::fromStdString(path.string());
    }

    static inline std::vector<NormalisedPoint>* targets = nullptr;
    static inline SyntheticLaserScene* scene = nullptr;
};

TEST_F(ReplayOnStage, EachSpotGetsItsPicturePointTargetZoneAndTheGatesVerdict) {
    const ToolRun run = runReplay({"--frames", writeFrames("stage"), "--size", "320x180", "--calibration",
                                   writeProfile(), "--stage", "el presidente", "--gate",
                                   // The local detector is the automatic model, whose gap is 60 ms.
                                   "--detector", "reference"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json> spots = spotLines(run);
    ASSERT_EQ(spots.size(), 4u) << printed(run);
    for (std::size_t k = 0; k < spots.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(spots[k]["picture"].is_array()) << spots[k].dump();
        EXPECT_NEAR(spots[k]["picture"][0].get<double>(), (*targets)[k].x, 0.004);
        EXPECT_NEAR(spots[k]["picture"][1].get<double>(), (*targets)[k].y, 0.006);
    }
    EXPECT_EQ(spots[0]["zone"], "A");
    EXPECT_EQ(spots[0]["points"], 5);
    EXPECT_EQ(spots[0]["hit"], true);
    EXPECT_EQ(spots[0]["targetKind"], "ipsc");
    EXPECT_EQ(spots[1]["zone"], "C");
    EXPECT_EQ(spots[1]["hit"], true);
    EXPECT_TRUE(spots[1]["target"].is_number_integer());
    EXPECT_EQ(spots[2]["zone"], "MISS");
    EXPECT_TRUE(spots[2]["target"].is_null());
    EXPECT_EQ(spots[2]["hit"], false);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(spots[k]["accepted"], true) << k;
    EXPECT_EQ(spots[3]["accepted"], false);
    EXPECT_EQ(spots[3]["reason"], "debounce");
    EXPECT_EQ(run.lines.back()["stage"], stageName);
}

TEST_F(ReplayOnStage, TheSceneLightGuardLetsSpotsOnACalmStageThrough) {
    const ToolRun run = runReplay({"--frames", writeFrames("light"), "--size", "320x180", "--calibration",
                                   writeProfile(), "--stage", stageName, "--scene-light"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json> spots = spotLines(run);
    ASSERT_EQ(spots.size(), 4u) << printed(run);
    // Without the gate the fourth spot passes too: nothing on the stage is red or white enough to explain a spot.
    for (const Json& spot : spots) EXPECT_EQ(spot["accepted"], true) << spot.dump();
}

TEST_F(ReplayOnStage, WithoutACalibrationOnlyCameraPointsAndTheToolSaysSo) {
    const fs::path absent = fs::current_path() / "absent-mapping.json";
    fs::remove(absent);
    const ToolRun run = runReplay({"--frames", writeFrames("plain"), "--size", "320x180", "--mapping",
                                   QString::fromStdString(absent.string()), "--stage", stageName});
    // The mapping file is missing: wrong arguments, not a damaged recording.
    EXPECT_EQ(run.exitCode, 2);
    const NativeScreenMapping mapping = scene->mapping();
    ASSERT_TRUE(writeFileAtomically(fs::current_path() / "mapping.json",
                                    compactJson(Json{{"h", mapping.h()}, {"radial", 0}, {"aspect", mapping.aspect()}})));
    const ToolRun mapped = runReplay({"--frames", writeFrames("plain"), "--size", "320x180", "--mapping",
                                      QString::fromStdString((fs::current_path() / "mapping.json").string()),
                                      "--stage", stageName});
    ASSERT_EQ(mapped.exitCode, 0) << mapped.errors;
    EXPECT_NE(mapped.errors.find("nie zawiera kalibracji"), std::string::npos) << mapped.errors;
    const std::vector<Json> spots = spotLines(mapped);
    ASSERT_EQ(spots.size(), 4u) << printed(mapped);
    for (const Json& spot : spots) EXPECT_FALSE(spot.contains("picture")) << spot.dump();
    EXPECT_TRUE(mapped.lines.back()["calibration"].is_null());
}

TEST_F(ReplayOnStage, AProfileOrStageThatCannotBeReadEndsWithExitOne) {
    const QString frames = writeFrames("refused");
    const fs::path broken = fs::current_path() / "broken.json";
    ASSERT_TRUE(writeFileAtomically(broken, R"({"mapping": {"h": [1, 2]}})"));
    struct Case {
        const char* name;
        QStringList arguments;
        const char* message;
    };
    const std::vector<Case> cases{
        {"broken profile", {"--calibration", QString::fromStdString(broken.string())}, "broken.json"},
        {"missing profile", {"--calibration", "nowhere.json"}, "nowhere.json"},
        {"unknown stage", {"--calibration", writeProfile(), "--stage", "Nie ma takiego"}, stageName},
    };
    for (const Case& c : cases) {
        const ToolRun run = runReplay(QStringList{"--frames", frames, "--size", "320x180"} + c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ": " << run.errors;
        EXPECT_TRUE(run.lines.empty()) << c.name;
    }
}

}  // namespace
}  // namespace tarvona
