/*
 * Runs the laser replay tool as a separate program on folders of rendered frames and checks its
 * exit code, its messages and its output lines. The pulse scene is rendered once for the suite;
 * each test writes the frames it needs as PNG or raw files, with a mapping file or a manifest
 * beside them. The tool's output is one JSON line per spot and a summary as the last line.
 * Expected frame numbers come from the scene's pulses. Unusable recordings must end with exit code
 * 1 and unusable arguments with 2, both without output lines.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/json.h"
#include "tests/host_laser_replay/replay_tool_run.h"
#include "host/detection/core/recorded_detector.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_detection/pulse_recording.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

constexpr int pulseCount = 5;
// Taken from the pulse recording, so the rendered frames cover all the pulses.
const int frameCount = testing::pulseRecordingFrames(pulseCount);

// Pads the number with zeros to four digits: 7 with ".png" gives "0007.png".
std::string frameName(int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%s", number, extension);
    return name;
}

// The same form serves as a mapping file of its own and as the "mapping" entry of a manifest's
// context.
Json mappingJson(const NativeScreenMapping& mapping) {
    Json json;
    json["h"] = Json::array();
    for (const double value : mapping.h()) json["h"].push_back(value);
    json["radial"] = mapping.radial();
    json["aspect"] = mapping.aspect();
    return json;
}

// Binary mode keeps line breaks as they are. An existing file is replaced, which the tests with
// changing manifests rely on.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

using testing::runReplay;
using testing::ToolRun;

// Only lines that report a spot have an "x", so the summary is left out.
std::vector<int> reportedFrames(const ToolRun& run) {
    std::vector<int> frames;
    for (const Json& line : run.lines) {
        if (line.contains("x")) frames.push_back(line["frame"].get<int>());
    }
    return frames;
}

class LaserReplayTool : public ::testing::Test {
protected:
    // The recording is rendered once and written in each form a test needs.
    static void SetUpTestSuite() {
        // Held by pointer and shared by all tests of the suite. The tests only read it, so their
        // order does not matter.
        frames = new std::vector<std::vector<std::uint8_t>>(frameCount);
        for (int i = 0; i < frameCount; ++i) scene.render(i, (*frames)[static_cast<std::size_t>(i)]);
    }
    static void TearDownTestSuite() { delete frames; }

    // An existing folder is accepted and its old files stay, so tests that need different frames
    // use different names.
    fs::path folder(const char* name) {
        const fs::path path = fs::current_path() / name;
        fs::create_directories(path);
        return path;
    }
    // `index` counts the rendered frames from 0, while `number` is the one in the file name,
    // normally `index` + 1. Keeping them apart lets a test place any picture under any number.
    void writePng(const fs::path& folder, int index, int number) {
        const auto& bytes = (*frames)[static_cast<std::size_t>(index)];
        const int width = scene.settings().width;
        // The image uses the frame's bytes without copying them, so they must stay until it is
        // saved. On a little-endian machine this format stores a pixel as blue, green, red and an
        // unused byte, which matches the rendered BGRA.
        const QImage image(bytes.data(), width, scene.settings().height, 4 * width, QImage::Format_RGB32);
        ASSERT_TRUE(image.save(QString::fromStdString((folder / frameName(number, ".png")).string()), "PNG"));
    }
    fs::path writeMapping() {
        const fs::path path = fs::current_path() / "mapping.json";
        writeText(path, compactJson(mappingJson(scene.mapping())));
        return path;
    }
    // The scene counts frames from 0 and the tool from 1, so a pulse starting at index 30 is
    // expected at frame 31. A pulse counts as found only if it is reported in its first frame.
    std::vector<int> pulseFrameNumbers() const {
        std::vector<int> numbers;
        for (const auto& pulse : scene.settings().pulses) numbers.push_back(pulse.firstFrame + 1);
        return numbers;
    }

    static inline const SyntheticLaserScene scene{testing::pulseRecording(pulseCount)};
    static inline std::vector<std::vector<std::uint8_t>>* frames = nullptr;
};

TEST_F(LaserReplayTool, ReportsExactlyThePulsesOfPngFrames) {
    const fs::path dir = folder("png");
    for (int i = 0; i < frameCount; ++i) writePng(dir, i, i + 1);
    const QString mapping = QString::fromStdString(writeMapping().string());
    // Both detectors must find the same pulses in the same files.
    for (const char* detector : {"local", "reference"}) {
        const ToolRun run = runReplay({"--frames", QString::fromStdString(dir.string()), "--mapping", mapping,
                                   "--detector", detector});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(reportedFrames(run), pulseFrameNumbers()) << detector;
        // The summary is the last line; the lines before it are the spots in frame order.
        const Json& summary = run.lines.back();
        EXPECT_EQ(summary["frames"], frameCount);
        EXPECT_EQ(summary["spots"], pulseCount);
        EXPECT_GE(summary["msPerFrameP95"].get<double>(), summary["msPerFrameMedian"].get<double>());
        const Json& first = run.lines.front();
        const SyntheticLaserPulse& pulse = scene.settings().pulses.front();
        // The position may be off by one camera pixel: 1/160 of the width, or 1/120 of the height.
        EXPECT_NEAR(first["x"].get<double>(), pulse.x, 1.0 / 160);
        EXPECT_NEAR(first["y"].get<double>(), pulse.y, 1.0 / 120);
        // The spot's colour must come out red. Mixing up the channels when reading the PNG would
        // show here.
        EXPECT_GT(first["r"].get<int>(), first["g"].get<int>());
        EXPECT_GT(first["area"].get<int>(), 16);
    }
}

TEST_F(LaserReplayTool, ReportsExactlyThePulsesOfRawFrames) {
    const fs::path dir = folder("raw");
    for (int i = 0; i < frameCount; ++i) {
        const auto& bytes = (*frames)[static_cast<std::size_t>(i)];
        std::ofstream(dir / frameName(i + 1, ".bgra"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Raw files hold only pixels, 160 × 120 × 4 = 76,800 bytes each, so the tool has to be told
    // the size.
    const ToolRun run = runReplay({"--frames", QString::fromStdString(dir.string()), "--mapping",
                               QString::fromStdString(writeMapping().string()), "--size", "160x120"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(reportedFrames(run), pulseFrameNumbers());
}

TEST_F(LaserReplayTool, FollowsTheDiagnosticsManifest) {
    // A recording whose frame times jump by a second before frame 41, whose
    // analysis refused frames 67..69 (the fourth pulse) and whose context holds
    // the mapping.
    const fs::path dir = folder("manifest");
    Json manifest;
    manifest["frames"] = Json::array();
    manifest["analysis"] = Json::array();
    for (int i = 0; i < frameCount; ++i) {
        writePng(dir, i, i + 1);
        Json record;
        record["file"] = frameName(i + 1, ".png");
        // Index 39 is at 1.3 s and index 40 at 2.33 s, so the gap before frame 41 is just over a
        // second instead of 1/30 s.
        record["seconds"] = i / 30.0 + (i >= 40 ? 1.0 : 0.0);
        manifest["frames"].push_back(record);
    }
    // Frames that the live analysis refused are listed by number with a reason. The replay has to
    // leave them out too, although their pictures are in the folder.
    for (int number = 67; number <= 69; ++number) {
        Json drop;
        drop["frame"] = number;
        drop["reason"] = "analysisQueueBusy";
        manifest["analysis"].push_back(drop);
    }
    manifest["stationContext"]["mapping"] = mappingJson(scene.mapping());
    writeText(dir / "manifest.json", prettyJson(manifest));

    // No mapping argument is given: the one in the manifest's context is used.
    const ToolRun run = runReplay({"--frames", QString::fromStdString(dir.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Pulse 1 at frame 31; the second and third fall in the relearning after
    // the jump; the fourth was refused; the fifth at frame 79.
    EXPECT_EQ(reportedFrames(run), (std::vector<int>{31, 79}));
    // The three refused frames are not counted as replayed.
    EXPECT_EQ(run.lines.back()["frames"], frameCount - 3);
}

// A diagnostics recording of the whole pulse recording whose context the test
// shapes.
class RecordedContext : public LaserReplayTool {
protected:
    // Writes the pictures only where they are missing, so repeated calls with one name replace
    // just the manifest. That keeps a loop over many contexts quick.
    fs::path record(const char* name, const Json& context) {
        const fs::path dir = folder(name);
        Json manifest;
        manifest["frames"] = Json::array();
        for (int i = 0; i < frameCount; ++i) {
            if (!fs::exists(dir / frameName(i + 1, ".png"))) writePng(dir, i, i + 1);
            manifest["frames"].push_back(Json{{"file", frameName(i + 1, ".png")}, {"seconds", i / 30.0}});
        }
        manifest["stationContext"] = context;
        writeText(dir / "manifest.json", prettyJson(manifest));
        return dir;
    }
    // The context that a live run with these settings records.
    static Json context(const char* detector, int minArea, double filterStrength) {
        // Apart from the least area, the thresholds are the detector's defaults, written by the
        // same function that the tool's own code base provides for recordings.
        LaserDetectorSettings settings;
        settings.minArea = minArea;
        return Json{{"selectedDetector", detector},
                    {"mapping", mappingJson(scene.mapping())},
                    {"contextVersion", recordedContextVersion},
                    {"thresholds", recordedThresholds(settings)},
                    {"filterStrength", filterStrength}};
    }
};

TEST_F(RecordedContext, TheRecordedDetectorRunsUnlessAFlagOverridesIt) {
    // The reference tracker with a least area no pulse reaches finds nothing.
    const QString dir = QString::fromStdString(record("strict", context("reference", 400, 0.5)).string());
    const ToolRun recorded = runReplay({"--frames", dir});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    EXPECT_TRUE(reportedFrames(recorded).empty());
    EXPECT_EQ(recorded.lines.back()["detector"], "reference");

    // The flag replaces only the least area. The recorded detector stays in use, and now it finds
    // every pulse.
    const ToolRun smaller = runReplay({"--frames", dir, "--min-area", "4"});
    ASSERT_EQ(smaller.exitCode, 0) << smaller.errors;
    EXPECT_EQ(reportedFrames(smaller), pulseFrameNumbers());
    // The recorded least area of 400 does not keep the local detector from finding the pulses.
    const ToolRun local = runReplay({"--frames", dir, "--detector", "local"});
    EXPECT_EQ(reportedFrames(local), pulseFrameNumbers());
    EXPECT_EQ(local.lines.back()["detector"], "local");
    // A complete context must give no message about default settings.
    EXPECT_TRUE(recorded.errors.empty()) << recorded.errors;
}

TEST_F(RecordedContext, TheRecordedFilterStrengthRunsTheLocalDetector) {
    // 0.75 and 0.25 are exact in binary, so the summary's values can be compared with plain
    // equality.
    const QString dir = QString::fromStdString(record("strong", context("local", 4, 0.75)).string());
    const ToolRun recorded = runReplay({"--frames", dir});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    EXPECT_EQ(recorded.lines.back()["filterStrength"], 0.75);
    // The flag wins over the recorded strength, and the summary shows the strength that was really
    // used.
    const ToolRun weaker = runReplay({"--frames", dir, "--filter-strength", "0.25"});
    ASSERT_EQ(weaker.exitCode, 0) << weaker.errors;
    EXPECT_EQ(weaker.lines.back()["filterStrength"], 0.25);
    EXPECT_EQ(reportedFrames(weaker), pulseFrameNumbers());
}

TEST_F(RecordedContext, AnOlderRecordingReplaysWithTheDefaultsAndSaysSo) {
    // This context has no version, thresholds or filter strength. That is accepted, unlike a
    // context that states its version but lacks a threshold, which the next test expects to be
    // refused.
    const Json older{{"selectedDetector", "reference"}, {"mapping", mappingJson(scene.mapping())}};
    const ToolRun run = runReplay({"--frames", QString::fromStdString(record("older", older).string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(reportedFrames(run), pulseFrameNumbers());
    EXPECT_EQ(run.lines.back()["detector"], "reference");
    // The user must be told: the text looked for is Polish for "default values".
    EXPECT_NE(run.errors.find("wartości domyślnych"), std::string::npos) << run.errors;
}

TEST_F(RecordedContext, ADamagedRecordingIsRefusedWithItsReason) {
    // Each case changes one thing in this valid context, so a refusal can only come from that
    // change.
    const Json good = context("local", 4, 0.5);
    const auto without = [&good](const char* key) {
        Json changed = good;
        changed.erase(key);
        return changed;
    };
    const auto with = [&good](const char* key, Json value) {
        Json changed = good;
        changed[key] = std::move(value);
        return changed;
    };
    // `without` removes only top-level keys, so the nested threshold is erased by hand.
    Json noMinArea = good;
    noMinArea["thresholds"].erase("minArea");
    struct Case {
        const char* name;
        Json context;
        const char* message;
    };
    // The message must name the faulty entry. The cases cover missing entries, wrong types such as
    // "2" for a number, values out of range such as 1.5, and unknown names; "Local" is refused
    // because case matters.
    const std::vector<Case> cases{
        {"newer version", with("contextVersion", 3), "contextVersion"},
        {"version as text", with("contextVersion", "2"), "contextVersion"},
        {"no thresholds", without("thresholds"), "thresholds"},
        {"threshold missing", noMinArea, "thresholds.minArea"},
        {"filter strength as text", with("filterStrength", "0.5"), "filterStrength"},
        {"filter strength above 1", with("filterStrength", 1.5), "filterStrength"},
        {"unknown detector", with("selectedDetector", "Local"), "selectedDetector"},
        {"unknown chroma", with("chroma", "quarter"), "chroma"},
        {"context not an object", Json::array(), "stationContext"},
        {"bad mapping", with("mapping", Json{{"h", Json::array({1, 2})}, {"radial", 0}, {"aspect", 1}}), "\"h\""},
    };
    for (const Case& c : cases) {
        // All cases share one folder: the pictures are written for the first, and each later one
        // replaces only the manifest.
        const ToolRun run = runReplay({"--frames", QString::fromStdString(record("damaged-context", c.context).string())});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ": " << run.errors;
        // The context is checked before any result is printed, so a refused recording leaves no
        // partial output.
        EXPECT_TRUE(run.lines.empty()) << c.name;
    }

    // The pictures here are complete, so only the manifest's text can be the cause of a refusal.
    const fs::path dir = record("damaged-manifest", good);
    for (const auto& [name, text, message] : std::vector<std::tuple<const char*, std::string, const char*>>{
             {"truncated", prettyJson(Json{{"frames", Json::array()}}).substr(0, 8), "manifest.json"},
             {"frames not a list", R"({"frames": {}})", "\"frames\""},
             {"no frames", R"({"frames": [], "stationContext": {}})", "klatek"}}) {
        // Replaces the good manifest. The first text is cut off after eight characters, so it is
        // not valid JSON.
        writeText(dir / "manifest.json", text);
        const ToolRun run = runReplay({"--frames", QString::fromStdString(dir.string())});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.errors.find(message), std::string::npos) << name << ": " << run.errors;
        EXPECT_TRUE(run.lines.empty()) << name;
    }
}

TEST_F(LaserReplayTool, SkipsUnreadableFramesAndGoesOn) {
    const fs::path dir = folder("damaged");
    // Forty frames hold just the first pulse, at frame 31.
    for (int i = 0; i < 40; ++i) writePng(dir, i, i + 1);
    // The file begins with a proper PNG signature, so it passes for a PNG and fails only when it
    // is decoded.
    writeText(dir / frameName(41, ".png"), "\x89PNG\r\n\x1a\nnot really");
    const ToolRun run = runReplay({"--frames", QString::fromStdString(dir.string()), "--mapping",
                               QString::fromStdString(writeMapping().string())});
    // One unreadable frame is reported by name but does not make the run fail.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("0041.png"), std::string::npos) << run.errors;
    EXPECT_EQ(reportedFrames(run), (std::vector<int>{31}));
    // The damaged 41st file is not counted.
    EXPECT_EQ(run.lines.back()["frames"], 40);
}

TEST_F(LaserReplayTool, RefusesBadArguments) {
    const fs::path dir = folder("few");
    // One good frame and a good mapping are enough to make the other arguments valid, so each case
    // fails for its own reason.
    writePng(dir, 0, 1);
    const QString frames = QString::fromStdString(dir.string());
    const QString mapping = QString::fromStdString(writeMapping().string());
    const fs::path badMapping = fs::current_path() / "bad-mapping.json";
    // Well-formed JSON with eight numbers in "h", so it is the length of the list that has to be
    // refused.
    writeText(badMapping, R"({"h": [1, 0, 0, 0, 1, 0, 0, 0], "radial": 0, "aspect": 1})");
    // This folder exists but holds no frames, which is a different case from leaving out the
    // folder argument.
    const fs::path empty = folder("empty");
    struct Case {
        const char* name;
        QStringList arguments;
        const char* message;
    };
    // Each message must name the option, file or entry at fault. For the empty folder it shows the
    // file name pattern that the tool looks for.
    const std::vector<Case> cases{
        {"no folder", {"--mapping", mapping}, "--frames"},
        {"unknown option", {"--frames", frames, "--speed", "2"}, "--speed"},
        {"option without value", {"--frames", frames, "--mapping"}, "--mapping"},
        {"other detector", {"--frames", frames, "--mapping", mapping, "--detector", "Local"}, "--detector"},
        {"zero fps", {"--frames", frames, "--mapping", mapping, "--fps", "0"}, "--fps"},
        {"bad size", {"--frames", frames, "--mapping", mapping, "--size", "160x0"}, "--size"},
        {"eight coefficients", {"--frames", frames, "--mapping", QString::fromStdString(badMapping.string())}, "\"h\""},
        {"missing mapping file", {"--frames", frames, "--mapping", "nowhere.json"}, "nowhere.json"},
        {"no mapping at all", {"--frames", frames}, "--mapping"},
        {"no frames", {"--frames", QString::fromStdString(empty.string()), "--mapping", mapping}, "%04d.png"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runReplay(c.arguments);
        // Exit code 2 tells a wrong call from a damaged recording, which gives 1.
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ": " << run.errors;
        EXPECT_TRUE(run.lines.empty()) << c.name;
    }
}

}  // namespace
}  // namespace tarvona
