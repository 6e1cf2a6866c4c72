/*
 * Runs CameraDiagnosticRecorder on a real folder under the system's temporary directory. A test
 * starts the recorder, feeds it frames and records, and calls finish; it then checks the returned
 * summary and the files left on disk, above all manifest.json. The fixture holds the recorder and
 * removes its folder at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "host/diagnostics/camera_diagnostic_recorder.h"

namespace tarvona::host {
namespace {
namespace fs = std::filesystem;
using Json = CameraDiagnosticRecorder::SortedJson;

CapturedFrame tinyFrame(std::uint8_t red) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(4 * 4 * 4, 0);
    // Red is the third byte of a BGRA pixel, so the loop starts at 2 and steps by 4; the other
    // bytes stay 0.
    for (std::size_t i = 2; i < bytes->size(); i += 4) (*bytes)[i] = red;
    CapturedFrame frame;
    frame.bytes = bytes;
    frame.format = PixelFormat::bgra;
    frame.width = 4;
    frame.height = 4;
    frame.stride = 16;
    return frame;
}

class RecorderTest : public ::testing::Test {
protected:
    ~RecorderTest() override {
        // The recorder is null when create failed, and then there is no folder to remove.
        if (recorder) fs::remove_all(recorder->directory());
    }
    void start(bool includeFrames) {
        std::string error;
        recorder = CameraDiagnosticRecorder::create(root, includeFrames, &error);
        ASSERT_TRUE(recorder) << error;
    }
    // The summary arrives through a callback. Waiting on the future blocks until it has come, so
    // the checks that follow see the final result.
    Json finish() {
        std::promise<Json> summary;
        recorder->finish([&](Json s) { summary.set_value(std::move(s)); });
        return summary.get_future().get();
    }
    Json manifest() const {
        std::ifstream in(recorder->directory() / "manifest.json");
        return Json::parse(in);
    }
    fs::path root = fs::temp_directory_path();
    std::shared_ptr<CameraDiagnosticRecorder> recorder;
};

TEST_F(RecorderTest, SavesNumberedFramesUpTo500AndDropsFrom501On) {
    start(true);
    for (int i = 1; i <= 501; ++i) {
        EXPECT_EQ(recorder->append(tinyFrame(200), i / 30.0), i);
        // Waiting after each frame keeps a backlog from causing drops, so the single drop can only
        // come from the limit of 500. The dropped frame still gets its number, 501.
        recorder->waitUntilWritten();  // a writer that keeps up
    }
    const Json summary = finish();
    EXPECT_EQ(summary["received"], 501);
    EXPECT_EQ(summary["saved"], 500);
    EXPECT_EQ(summary["dropped"], 1);
    EXPECT_EQ(summary["ok"], true);
    EXPECT_TRUE(fs::exists(recorder->directory() / "0001.png"));
    EXPECT_TRUE(fs::exists(recorder->directory() / "0500.png"));
    EXPECT_FALSE(fs::exists(recorder->directory() / "0501.png"));
    const Json m = manifest();
    EXPECT_EQ(m["frames"][0]["file"], "0001.png");
    // Times count from the first frame: the second was given 2/30 s and the first 1/30 s, which
    // leaves 1/30 s.
    EXPECT_DOUBLE_EQ(m["frames"][1]["seconds"].get<double>(), 1 / 30.0);
    EXPECT_TRUE(m["frameTimings"].empty());
}

TEST_F(RecorderTest, AnalysisIsSortedByFrameWithDropsBetweenAndDecisionsKept) {
    start(false);
    for (int i = 1; i <= 4; ++i) recorder->append(tinyFrame(0), i * 0.1);
    // Frames 3, 2 and 1 are reported in reverse, so the order in the manifest must come from
    // sorting.
    recorder->recordAnalysis({{"frame", 3}, {"reason", "brak"}});
    recorder->recordAnalysisDrop(2);
    recorder->recordAnalysis({{"frame", 1}, {"reason", "brak"}});
    // Neither this record nor the drop without a number gets an entry in the analysis list, which
    // ends with three. The drop still counts, hence analysisDropped is 2.
    recorder->recordAnalysis({{"reason", "no frame number"}});
    recorder->recordAnalysisDrop(std::nullopt);
    recorder->recordCameraDrop(1);
    // JSON has no form for NaN, so the manifest must hold null there and stay parseable.
    recorder->recordDecision({{"reason", "debounce"}, {"weird", std::nan("")}});
    const Json summary = finish();
    EXPECT_EQ(summary["analysisDropped"], 2);
    EXPECT_EQ(summary["cameraDropped"], 1);
    EXPECT_EQ(summary["ok"], true);
    const Json m = manifest();
    ASSERT_EQ(m["analysis"].size(), 3u);
    EXPECT_EQ(m["analysis"][0]["frame"], 1);
    EXPECT_EQ(m["analysis"][1], (Json{{"frame", 2}, {"reason", "analysisQueueBusy"}}));
    EXPECT_EQ(m["analysis"][2]["frame"], 3);
    EXPECT_EQ(m["frameTimings"].size(), 4u);
    EXPECT_EQ(m["decisions"][0]["reason"], "debounce");
    EXPECT_TRUE(m["decisions"][0]["weird"].is_null());
}

TEST_F(RecorderTest, NoFramesMeansNotOk) {
    start(true);
    recorder->recordContext({{"selectedDetector", "local"}});
    const Json summary = finish();
    EXPECT_EQ(summary["received"], 0);
    EXPECT_EQ(summary["ok"], false);
    EXPECT_EQ(manifest()["stationContext"]["selectedDetector"], "local");
}

TEST_F(RecorderTest, ReferencesAreNumberedAndTheFolderIsPrivate) {
    start(true);
    // A picture of 2 x 1 pixels at 4 bytes each makes the 8 bytes.
    recorder->recordReference({{"width", 2}, {"height", 1}}, std::vector<std::uint8_t>(8, 7));
    recorder->append(tinyFrame(10), 0.0);
    finish();
    const Json m = manifest();
    EXPECT_EQ(m["sceneReferences"][0], (Json{{"file", "scene-0001.rgba"}, {"height", 1}, {"timestamp", 0}, {"width", 2}}));
    struct stat info {};
    ASSERT_EQ(::stat(recorder->directory().c_str(), &info), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions: only the owner
    // may enter the folder or read the files.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((recorder->directory() / "0001.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((recorder->directory() / "manifest.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::path(recorder->directory()).filename().string().rfind("tarvona-camera-", 0), 0u);
    EXPECT_EQ(fs::path(recorder->directory()).filename().string().size(), std::string("tarvona-camera-").size() + 36);
}

TEST_F(RecorderTest, UncreatableFolderGivesTheSystemsDescription) {
    std::string error;
    const fs::path blocked = fs::temp_directory_path() / "tarvona-recorder-blocked";
    fs::remove_all(blocked);
    // The temporary stream closes at the end of this statement, so a plain file already stands
    // where create needs a folder. A leftover from an earlier run was removed just before.
    std::ofstream(blocked) << "a file, not a folder";
    EXPECT_EQ(CameraDiagnosticRecorder::create(blocked, true, &error), nullptr);
    EXPECT_FALSE(error.empty());
    fs::remove(blocked);
}

}  // namespace
}  // namespace tarvona::host
