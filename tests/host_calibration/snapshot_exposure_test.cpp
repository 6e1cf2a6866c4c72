#include <gtest/gtest.h>

#include <QImage>

#include "host/calibration/calibration_requests.h"
#include "tests/host_calibration/fake_calibration_host.h"

namespace tarvona {
namespace {

using testing::FakeCalibrationHost;
using testing::ReplyLog;

// A BGRA frame of one colour.
struct Frame {
    Frame(int width, int height, std::uint8_t red) : width(width), height(height), bytes(width * height * 4) {
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = 30;
            bytes[i + 1] = 60;
            bytes[i + 2] = red;
            bytes[i + 3] = 255;
        }
    }
    // Sets the red byte of the first n pixels of the 8-pixel sampling grid.
    void setGridRed(int n, std::uint8_t red) {
        for (int y = 0, i = 0; y < height; y += 8) {
            for (int x = 0; x < width && i < n; x += 8, ++i) bytes[(y * width + x) * 4 + 2] = red;
        }
    }
    BgraView view() const { return {bytes.data(), bytes.size(), width, height, width * 4}; }
    int width, height;
    std::vector<std::uint8_t> bytes;
};

// A mapping that puts the first `inside` sampled points well inside the picture
// and the rest outside it.
PictureMapping firstPointsInside(int inside) {
    auto calls = std::make_shared<int>(0);
    return [calls, inside](double, double) -> std::optional<std::pair<double, double>> {
        // Each frame visits the grid from its top-left corner again.
        const int index = (*calls)++ % (80 * 60);
        if (index < inside) return std::make_pair(0.5, 0.5);
        return std::nullopt;
    };
}

class CameraSnapshotTest : public ::testing::Test {
protected:
    FakeCalibrationHost host;
    CalibrationRequests requests{host};
    ReplyLog replies;
};

TEST_F(CameraSnapshotTest, AnswersWithThePngOfTheNextFrame) {
    host.running = false;
    requests.snapshot().request(replies.callback());
    EXPECT_EQ(host.detectorStarts, 1);
    Frame frame(40, 30, 200);
    frame.bytes[(7 * 40 + 5) * 4 + 1] = 17;  // one pixel with another green
    requests.analyse(frame.view());
    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    const auto* png = reply.find("image")->asBytes();
    const QImage image = QImage::fromData(png->data(), static_cast<int>(png->size()), "PNG");
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(0, 0), qRgb(200, 60, 30));
    EXPECT_EQ(image.pixel(5, 7), qRgb(200, 17, 30));
    EXPECT_EQ(*reply.find("meta"), ChannelValue::map({{"deviceId", "platform:camera"}, {"width", 40}, {"height", 30}}));
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    host.advance(5000);  // the served snapshot's time-out does nothing
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(CameraSnapshotTest, WithoutAFrameFor4SecondsTheAnswerIsEmpty) {
    requests.snapshot().request(replies.callback());
    host.advance(3999);
    EXPECT_TRUE(replies.replies.empty());
    host.advance(1);
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_TRUE(replies.replies[0].isNull());
    EXPECT_TRUE(host.locks.empty());
}

TEST_F(CameraSnapshotTest, ANewerRequestAnswersTheOlderEmptyAtOnce) {
    ReplyLog second;
    requests.snapshot().request(replies.callback());
    host.advance(3000);
    requests.snapshot().request(second.callback());
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_TRUE(replies.replies[0].isNull());
    host.advance(1000);  // the first request's time-out is void
    EXPECT_TRUE(second.replies.empty());
    host.advance(3000);
    EXPECT_EQ(second.replies.size(), 1u);
}

TEST_F(CameraSnapshotTest, AFrameWithoutItsPixelsAnswersEmpty) {
    requests.snapshot().request(replies.callback());
    Frame frame(40, 30, 200);
    BgraView cut = frame.view();
    cut.length -= 1;
    requests.analyse(cut);
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_TRUE(replies.replies[0].isNull());
}

class ExposureCheck : public ::testing::Test {
protected:
    LaserExposureCheck& check() { return requests.exposure(); }
    void request(PictureMapping mapping) { check().request(std::move(mapping), replies.callback()); }
    // Settling, the camera's exposure standing still, the focus lock and its pause.
    void settle() {
        host.advance(3000);
        requests.analyse(Frame(8, 8, 0).view());  // the first reading of the exposure value
        requests.analyse(Frame(8, 8, 0).view());  // unchanged: the focus is locked
        host.advance(500);
    }
    void measure(const Frame& frame, int times = 1) {
        for (int i = 0; i < times; ++i) requests.analyse(frame.view());
    }

    FakeCalibrationHost host;
    CalibrationRequests requests{host};
    ReplyLog replies;
};

std::string tooBright(int red) {
    return "Biała plansza nadal jest zbyt jasna w kamerze (R95: " + std::to_string(red) +
           "/255). Potrzebne jest zmniejszenie ekspozycji w sterowniku kamery lub jasności ekranu, a następnie "
           "ponowna kalibracja.";
}

TEST_F(ExposureCheck, PassesBelowTheLimitsAndFailsAtThem) {
    const std::string passed = "Ekspozycja przygotowana do detekcji.";
    struct Case {
        int inside;   // sampled points inside the picture
        int red;      // red of every sample
        int clipped;  // of them with red 250
        bool ok;
        std::string status;
    };
    const Case cases[] = {
        {101, 100, 0, true, passed},
        {100, 100, 0, false, "Za mało obrazu ekranu do sprawdzenia ekspozycji."},
        {200, 220, 0, true, passed},
        {200, 221, 0, false, tooBright(221)},
        {300, 100, 2, true, passed},             // 0.0067 clipped
        {200, 100, 2, false, tooBright(100)},    // exactly 0.01 clipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inside << " samples, red " << c.red << ", " << c.clipped << " clipped");
        replies.replies.clear();
        request(firstPointsInside(c.inside));
        settle();
        Frame frame(640, 480, static_cast<std::uint8_t>(c.red));
        frame.setGridRed(c.clipped, 250);
        measure(frame, 5);
        ASSERT_EQ(replies.replies.size(), 1u);
        EXPECT_EQ(replies.replies[0].find("ok")->asBool(), c.ok);
        EXPECT_EQ(replies.status(), c.status);
        EXPECT_FALSE(check().pending());
    }
}

TEST_F(ExposureCheck, VerdictUsesTheWorstOfFiveFrames) {
    request(firstPointsInside(200));
    settle();
    Frame bright(640, 480, 230), dim(640, 480, 90);
    bright.setGridRed(1, 250);  // 1 of 200 clipped in the bright frame only
    measure(bright);
    measure(dim, 3);
    EXPECT_TRUE(replies.replies.empty());
    measure(dim);
    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    EXPECT_EQ(reply.find("ok")->asBool(), false);
    EXPECT_EQ(reply.find("red95")->asInt(), 230);
    EXPECT_DOUBLE_EQ(*reply.find("clippedFraction")->asNumber(), 0.005);
    EXPECT_EQ(host.detectorResets, 1);
}

TEST_F(ExposureCheck, SetsContinuousExposureThenLocksTheFocusOnceTheExposureStandsStill) {
    request(firstPointsInside(200));
    EXPECT_EQ(host.controls().values[V4L2_CID_EXPOSURE_AUTO], V4L2_EXPOSURE_APERTURE_PRIORITY);
    host.advance(2999);
    requests.analyse(Frame(8, 8, 0).view());
    host.advance(1);
    // Still adjusting: the value read back changes from frame to frame.
    for (int value : {150, 120, 90}) {
        host.controls().values[V4L2_CID_EXPOSURE_ABSOLUTE] = value;
        requests.analyse(Frame(8, 8, 0).view());
    }
    EXPECT_TRUE(host.locks.empty());
    requests.analyse(Frame(8, 8, 0).view());
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    // 0.5 s pause before the first measured frame.
    host.advance(499);
    measure(Frame(640, 480, 100), 5);
    EXPECT_TRUE(replies.replies.empty());
    host.advance(1);
    measure(Frame(640, 480, 100), 5);
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(ExposureCheck, TimesOutAfter7SecondsWithTheFocusLocked) {
    request(firstPointsInside(200));
    host.advance(6999);
    EXPECT_TRUE(replies.replies.empty());
    host.advance(1);
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_EQ(replies.status(), "Brak stabilnych klatek do sprawdzenia ekspozycji.");
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    EXPECT_EQ(host.detectorResets, 1);
}

TEST_F(ExposureCheck, RefusesWhatItCannotMeasure) {
    const std::string notReady = "Kamera nie jest gotowa do pomiaru ekspozycji.";
    check().request(std::nullopt, replies.callback());
    EXPECT_EQ(replies.status(0), notReady);
    host.running = false;
    request(firstPointsInside(200));
    EXPECT_EQ(replies.status(1), notReady);
    host.running = true;
    host.controls().menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_APERTURE_PRIORITY};  // no manual mode
    request(firstPointsInside(200));
    EXPECT_EQ(replies.status(2), "Kamera nie udostępnia automatycznego doboru i blokady ekspozycji.");
    host.controls().menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL};
    host.controls().refuseWrites = true;
    request(firstPointsInside(200));
    EXPECT_EQ(replies.status(3), "Nie można ustawić ekspozycji kamery.");
    host.camera.reset();
    request(firstPointsInside(200));
    EXPECT_EQ(replies.status(4), notReady);
    EXPECT_FALSE(check().pending());
}

TEST_F(ExposureCheck, ASecondRequestIsRefusedAndTheFirstGoesOn) {
    ReplyLog second;
    request(firstPointsInside(200));
    check().request(firstPointsInside(200), second.callback());
    EXPECT_EQ(second.status(), "Kamera nie jest gotowa do pomiaru ekspozycji.");
    EXPECT_TRUE(replies.replies.empty());
    settle();
    measure(Frame(640, 480, 100), 5);
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(ExposureCheck, TakesEveryFrameWhileItWaits) {
    ReplyLog snapshot, board;
    request(firstPointsInside(200));
    requests.snapshot().request(snapshot.callback());
    EXPECT_TRUE(requests.analyse(Frame(8, 8, 0).view()));
    EXPECT_TRUE(snapshot.replies.empty());
}

}  // namespace
}  // namespace tarvona
