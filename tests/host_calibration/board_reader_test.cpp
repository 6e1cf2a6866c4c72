/*
 * Measures how exactly the real board reader finds marker centres in synthetic camera pictures,
 * where the true positions are known. A synthetic camera renders the board with lens, blur and
 * noise, the reader returns normalised points by marker id, and the pixel error compares each
 * point with the position the camera projected. The same check is made at three levels: the reader
 * alone, the full detection request with its pacing, and the command-line tool run as a separate
 * process. Noise comes from seeded generators, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "engine/core/json.h"
#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_requests.h"
#include "tests/host_calibration/fake_calibration_host.h"
#include "tests/host_calibration/synthetic_board.h"

namespace tarvona::host {
namespace {

using testing::boardCamera;
using testing::markerImages;
using testing::pixelError;
constexpr const char* tag = testing::boardTag;

TEST(BoardAccuracy, EveryFrameShowsAllNineMarkersWithinAPixel) {
    const auto& camera = boardCamera();
    const auto positions = testing::fittingBoardPositions();
    SeededRandom random(17);
    // One reader serves all three frames, so whatever it keeps from one frame must not spoil the
    // next.
    BoardReader reader;
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
        const auto bytes = camera.frame(random, 4.0);
        const auto found = reader.read({bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()},
                                       tag, 9);
        ASSERT_EQ(found.size(), 9u) << "frame " << frameIndex;
        for (const auto& [id, point] : found) {
            // Ids count from 0 and index the position list directly; the message adds 1 to give
            // the marker's number.
            EXPECT_LT(pixelError(camera, point, positions[static_cast<std::size_t>(id)]), 1.0) << "marker " << id + 1;
        }
    }
}

// Pictures that a real camera gives, each of which must read whole: small
// codes, steep keystone both ways, strong lens terms of both signs, a soft
// lens, noise and light that falls off across the board.
const testing::HardBoard hardBoards[] = {
    // name, code px, yaw, pitch, lens, blur, light falloff, noise
    {"Typical", 95, 15, 5, 0.05, 1.0, 0.4, 4},
    {"SmallCodes", 80, 10, 3, 0.05, 1.2, 0.3, 4},
    {"SteepKeystoneSoftLens", 80, 20, 5, 0.08, 1.5, 0.4, 5},
    {"SteepKeystoneOtherWay", 80, -20, -5, -0.08, 1.5, 0.4, 5},
    {"PitchedUp", 85, 5, 20, 0.08, 1.5, 0.5, 5},
    {"DarkCorner", 80, 0, 0, 0, 1.5, 0.6, 5},
};

// The parameter is one hard picture, so the test body below runs once for each entry of the table
// above.
class HardBoardReading : public ::testing::TestWithParam<testing::HardBoard> {};

// A reader that knows nothing reads the whole board in one frame, and reads it
// again in the next frame of the same camera; every centre lies within a pixel.
TEST_P(HardBoardReading, EveryMarkerIsReadWithinAPixel) {
    const testing::HardBoard& board = GetParam();
    const testing::SyntheticCamera camera(testing::hardBoardScene(board), markerImages(9));
    const auto positions = testing::fittingBoardPositions();
    SeededRandom random(11);
    // Created once per picture and used for both scans: the first starts with no knowledge, the
    // second with what the first left.
    BoardReader reader;
    for (const char* scan : {"first", "next"}) {
        const auto bytes = camera.frame(random, board.noise);
        const auto found = reader.read({bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()},
                                       tag, 9);
        ASSERT_EQ(found.size(), 9u) << scan << " scan";
        for (const auto& [id, point] : found) {
            EXPECT_LT(pixelError(camera, point, positions[static_cast<std::size_t>(id)]), 1.0)
                << scan << " scan, marker " << id + 1;
        }
    }
}

// The picture's name becomes part of the test name, so names in the table must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, HardBoardReading, ::testing::ValuesIn(hardBoards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardAccuracy, BoardDetectionAnswersTheMarkerCentresWithinAPixel) {
    const auto& camera = boardCamera();
    const auto positions = testing::fittingBoardPositions();
    testing::FakeCalibrationHost host;
    // Built without a scanner of its own, unlike the scripted tests, so detection here reads the
    // rendered pixels.
    CalibrationRequests requests(host);
    testing::ReplyLog replies;
    requests.board().start({tag, 9}, replies.callback());
    SeededRandom random(29);
    // A frame every 1/30 s, each with fresh noise; one in four is scanned.
    for (int frameIndex = 0; frameIndex < 40 && replies.replies.empty(); ++frameIndex) {
        // Frames in between stay empty and only move the clock. Four steps last 133 or 134 ms,
        // which is more than the 120 ms pace, so no rendered frame is skipped.
        const auto bytes = frameIndex % 4 == 0 ? camera.frame(random, 4.0) : std::vector<std::uint8_t>{};
        if (!bytes.empty()) {
            requests.board().scan({bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()});
        }
        // Steps of 33, 33 and 34 ms make 100 ms for three frames, which keeps 30 frames per second
        // on a clock of whole milliseconds. Forty frames take about 1.3 s, far from the 15 s
        // time-out.
        host.advance(frameIndex % 3 == 2 ? 34 : 33);
    }
    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    ASSERT_EQ(reply.find("ok")->asBool(), true) << reply.debugString();
    const auto& points = *reply.find("points")->asList();
    ASSERT_EQ(points.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const NormalisedPoint found{*points[i].find("x")->asNumber(), *points[i].find("y")->asNumber()};
        // The list index stands for the marker id here, which relies on the reply being sorted by
        // id.
        EXPECT_LT(pixelError(camera, found, positions[i]), 1.0) << "marker " << i + 1;
    }
    EXPECT_EQ(*reply.find("meta"),
              ChannelValue::map({{"deviceId", "platform:camera"}, {"width", 1280}, {"height", 720}}));
}

TEST(BoardAccuracy, AMarkerInTheTopLeftQuarterIsFoundThereNotMirrored) {
    const auto& camera = boardCamera();
    SeededRandom random(5);
    auto bytes = camera.frame(random, 3.0);
    // Only the top-left quarter of the picture keeps the board: marker 1 alone.
    for (int y = 0; y < camera.height(); ++y) {
        for (int x = 0; x < camera.width(); ++x) {
            // At 1280 × 720 this keeps x below 640 and y below 360.
            if (y < camera.height() / 2 && x < camera.width() / 2) continue;
            // Rows are found by the stride and not by the width, as a row may be longer than its
            // pixels.
            std::uint8_t* pixel = &bytes[static_cast<std::size_t>(y) * camera.stride() + 4 * x];
            // Blue, green and red get the same value, a flat grey without edges; the fourth byte
            // is left as it was.
            pixel[0] = pixel[1] = pixel[2] = 60;
        }
    }
    BoardReader reader;
    const auto found = reader.read({bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()},
                                   tag, 9);
    ASSERT_EQ(found.size(), 1u);
    // Throws, and so fails the test, if the single marker found is not marker 1.
    const NormalisedPoint point = found.at(0);
    // Rows count from the top, so a vertically mirrored result would land above 0.5.
    EXPECT_LT(point.y, 0.5);
    EXPECT_LT(pixelError(camera, point, testing::fittingBoardPositions()[0]), 1.0);
}

TEST(BoardAccuracy, BoardReadToolReadsAGeneratedBoardPicture) {
    const auto& camera = boardCamera();
    SeededRandom random(41);
    const auto bytes = camera.frame(random, 4.0);
    // The image uses the frame's bytes without copying them, so they must outlive it. On a
    // little-endian machine this format lies in memory as blue, green, red and a filler byte, the
    // order of the camera frame.
    const QImage picture(bytes.data(), camera.width(), camera.height(), camera.stride(), QImage::Format_RGB32);
    // The folder is deleted when this object goes out of scope, so it has to live until both runs
    // of the tool have read the picture.
    QTemporaryDir folder;
    const QString file = folder.filePath("board.png");
    // PNG is lossless, so the tool sees the same pixels and the one-pixel limit still applies.
    ASSERT_TRUE(picture.save(file));

    QProcess tool;
    // The environment variable must name the folder with the built tool; otherwise the process
    // does not start and the wait below returns false.
    tool.start(QString(qgetenv("TARVONA_BIN_DIR")) + "/tvs-board-read",
               {"--image", file, "--tag", tag, "--count", "9"});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const auto reply = parseJson(tool.readAllStandardOutput().toStdString());
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["ok"], true);
    ASSERT_EQ((*reply)["points"].size(), 9u);
    const auto positions = testing::fittingBoardPositions();
    for (std::size_t i = 0; i < 9; ++i) {
        const Json& point = (*reply)["points"][i];
        EXPECT_EQ(point["id"], static_cast<int>(i));
        EXPECT_LT(pixelError(camera, {point["x"].get<double>(), point["y"].get<double>()}, positions[i]), 1.0);
    }
    // A picture from a file has no camera behind it, so the device is reported as unknown, while
    // the size still comes from the picture.
    EXPECT_EQ((*reply)["meta"], Json::parse(R"({"deviceId":"unknown","width":1280,"height":720})"));

    // Four markers are below the minimum of five. The refusal still arrives as JSON on standard
    // output, and the exit code 1 marks it as a failure.
    QProcess refused;
    refused.start(QString(qgetenv("TARVONA_BIN_DIR")) + "/tvs-board-read",
                  {"--image", file, "--tag", tag, "--count", "4"});
    ASSERT_TRUE(refused.waitForFinished(120000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_EQ(parseJson(refused.readAllStandardOutput().toStdString()),
              Json::parse(R"({"ok":false,"status":"Wymagana plansza z identyfikatorami."})"));
}

}  // namespace
}  // namespace tarvona::host
