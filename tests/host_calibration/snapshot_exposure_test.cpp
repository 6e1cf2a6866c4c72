/*
 * Drives the snapshot and the exposure check through CalibrationRequests, with frames built in
 * memory and a host whose clock moves by hand. A snapshot waits for one frame and answers with its
 * PNG, or empty after a time-out. The exposure check runs in stages: set automatic exposure, let
 * it settle, wait until the value read back stands still, lock the focus, pause, then judge five
 * frames. Tests step through these stages in that order, since frames that come too early are not
 * counted.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "host/calibration/calibration_requests.h"
#include "tests/host_calibration/fake_calibration_host.h"

namespace tarvona::host {
namespace {

using testing::FakeCalibrationHost;
using testing::ReplyLog;

// A BGRA frame of one colour.
struct Frame {
    // The buffer size comes from the parameters, which hide the members of the same name here.
    // Bytes lie in the order blue, green, red, alpha.
    Frame(int width, int height, std::uint8_t red) : width(width), height(height), bytes(width * height * 4) {
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = 30;
            bytes[i + 1] = 60;
            bytes[i + 2] = red;
            bytes[i + 3] = 255;
        }
    }
    // Only borrows the bytes, so the Frame must outlive the view. A temporary Frame lasts until
    // the end of the call it is passed to.
    BgraFrame view() const { return {bytes.data(), bytes.size(), width, height, width * 4}; }
    int width, height;
    std::vector<std::uint8_t> bytes;
};

// A frame 16 pixels wide seen through the identity mapping: the exposure
// check samples column 8 at the rows 8k strictly inside 0.08..0.92 of the
// height, so the height sets the number of samples.
struct ColumnFrame : Frame {
    ColumnFrame(int height, std::uint8_t red) : Frame(16, height, red) {}
    // Sets the red byte of the first n sampled pixels.
    ColumnFrame& clip(int n, std::uint8_t red) {
        // Walks the sampled rows from the top and stops after n. At height 952 the limits are
        // 76.16 and 875.84, so the rows run from 80 to 872: 100 samples. A larger n than there are
        // samples marks them all.
        for (int y = 0; y < height && n > 0; y += 8) {
            if (y > 0.08 * height && y < 0.92 * height) {
                // Column 8 of row y, third byte of the pixel: at row 80 that is (80 * 16 + 8) * 4
                // + 2 = 5154.
                bytes[(y * width + 8) * 4 + 2] = red;
                --n;
            }
        }
        return *this;
    }
    // The aspect follows the height, so a mapping fits just those frames that have the same
    // height.
    std::optional<NativeScreenMapping> mapping() const {
        return NativeScreenMapping::make(std::array{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, 0,
                                         static_cast<double>(width) / height);
    }
};

// Heights that give 100, 101, 200 and 300 samples.
constexpr int samples100 = 952, samples101 = 962, samples200 = 1905, samples300 = 2857;

class CameraSnapshotTest : public ::testing::Test {
protected:
    FakeCalibrationHost host;
    // Built on host, so host has to be declared first: it is then constructed earlier and
    // destroyed later.
    CalibrationRequests requests{host};
    ReplyLog replies;
};

TEST_F(CameraSnapshotTest, AnswersWithThePngOfTheNextFrame) {
    // With the detector stopped, the request has to start it; otherwise no frame would come.
    host.running = false;
    requests.snapshot().request(replies.callback());
    EXPECT_EQ(host.detectorStarts, 1);
    Frame frame(40, 30, 200);
    // Column 5, row 7. Reading it back at pixel(5, 7) would expose swapped axes, swapped colours
    // or a wrong row length.
    frame.bytes[(7 * 40 + 5) * 4 + 1] = 17;  // one pixel with another green
    requests.snapshot().serve(frame.view());
    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    const auto* png = reply.find("image")->asBytes();
    const QImage image = QImage::fromData(png->data(), static_cast<int>(png->size()), "PNG");
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(0, 0), qRgb(200, 60, 30));
    EXPECT_EQ(image.pixel(5, 7), qRgb(200, 17, 30));
    EXPECT_EQ(*reply.find("meta"), ChannelValue::map({{"deviceId", "platform:camera"}, {"width", 40}, {"height", 30}}));
    // The lock is asked for once, when the frame is served; the time-out test below ends without
    // any.
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    host.advance(5000);  // the served snapshot's time-out does nothing
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(CameraSnapshotTest, WithoutAFrameFor4SecondsTheAnswerIsEmpty) {
    requests.snapshot().request(replies.callback());
    // One millisecond before the limit nothing may have been answered; the next one completes the
    // 4 s.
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
    // Asked at 3 s, so it is due at 7 s. The first request's limit at 4 s must not end it,
    // although both use the same snapshot object.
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
    BgraFrame cut = frame.view();
    // One byte short of 40 * 30 * 4 = 4800. The request still ends, with an empty answer, instead
    // of waiting for another frame.
    cut.byteLength -= 1;
    requests.snapshot().serve(cut);
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_TRUE(replies.replies[0].isNull());
}

class ExposureCheck : public ::testing::Test {
protected:
    LaserExposureCheck& check() { return requests.exposure(); }
    void request(std::optional<NativeScreenMapping> mapping) { check().request(mapping, replies.callback()); }
    // Settling, the camera's exposure standing still, the focus lock and its pause.
    void settle() {
        // The order matters: frames before 3 s are ignored, and the pause starts with the lock.
        // Together this takes 3.5 s, half of the 7 s limit. The small dark frames do not enter the
        // verdict, because measuring starts after the pause.
        host.advance(3000);
        check().measure(Frame(8, 8, 0).view());  // the first reading of the exposure value
        check().measure(Frame(8, 8, 0).view());  // unchanged: the focus is locked
        host.advance(500);
    }
    void measure(const Frame& frame, int times = 1) {
        for (int i = 0; i < times; ++i) check().measure(frame.view());
    }

    FakeCalibrationHost host;
    CalibrationRequests requests{host};
    ReplyLog replies;
};

std::string tooBright(int red) {
    // The text names the 95th percentile of red even when clipped samples caused the failure, so a
    // clipped case can report a harmless-looking 100.
    return "Biała plansza nadal jest zbyt jasna w kamerze (R95: " + std::to_string(red) +
           "/255). Potrzebne jest zmniejszenie ekspozycji w sterowniku kamery lub jasności ekranu, a następnie "
           "ponowna kalibracja.";
}

TEST_F(ExposureCheck, PassesBelowTheLimitsAndFailsAtThem) {
    const std::string passed = "Ekspozycja przygotowana do detekcji.";
    struct Case {
        int height;   // sets the samples inside the picture
        int red;      // red of every pixel
        int clipped;  // samples with red 250
        bool ok;
        std::string status;
    };
    // Pairs on both sides of each limit: more than 100 samples are needed, red may reach 220 but
    // not 221, and the clipped share must stay below 0.01. Two clipped samples of 300 pass, two of
    // 200 fail, while the percentile stays at 100.
    const Case cases[] = {
        {samples101, 100, 0, true, passed},
        {samples100, 100, 0, false, "Za mało obrazu ekranu do sprawdzenia ekspozycji."},
        {samples200, 220, 0, true, passed},
        {samples200, 221, 0, false, tooBright(221)},
        {samples300, 100, 2, true, passed},           // 0.0067 clipped
        {samples200, 100, 2, false, tooBright(100)},  // exactly 0.01 clipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << ", red " << c.red << ", " << c.clipped
                                          << " clipped");
        // One check serves all the cases, so each must have ended before the next request, or that
        // one would be refused.
        replies.replies.clear();
        ColumnFrame frame(c.height, static_cast<std::uint8_t>(c.red));
        frame.clip(c.clipped, 250);
        request(frame.mapping());
        settle();
        measure(frame, 5);
        ASSERT_EQ(replies.replies.size(), 1u);
        EXPECT_EQ(replies.replies[0].find("ok")->asBool(), c.ok);
        EXPECT_EQ(replies.status(), c.status);
        EXPECT_FALSE(check().pending());
    }
}

TEST_F(ExposureCheck, VerdictUsesTheWorstOfFiveFrames) {
    // Both frames have the same height, so the mapping made from one fits the other.
    ColumnFrame bright(samples200, 230), dim(samples200, 90);
    bright.clip(1, 250);  // 1 of 200 clipped in the bright frame only
    request(dim.mapping());
    settle();
    measure(bright);
    measure(dim, 3);
    EXPECT_TRUE(replies.replies.empty());
    // The fifth frame brings the verdict. Four dim frames do not outvote the bright one: 230 is
    // above 220, although its clipped share of 1 / 200 = 0.005 alone would pass.
    measure(dim);
    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    EXPECT_EQ(reply.find("ok")->asBool(), false);
    EXPECT_EQ(reply.find("red95")->asInt(), 230);
    EXPECT_DOUBLE_EQ(*reply.find("clippedFraction")->asNumber(), 0.005);
    EXPECT_EQ(replies.status(), tooBright(230));
    EXPECT_EQ(host.detectorResets, 1);
}

TEST_F(ExposureCheck, SetsContinuousExposureThenLocksTheFocusOnceTheExposureStandsStill) {
    const ColumnFrame frame(samples200, 100);
    request(frame.mapping());
    EXPECT_EQ(host.controls().values[V4L2_CID_EXPOSURE_AUTO], V4L2_EXPOSURE_APERTURE_PRIORITY);
    // A frame now must not count. The exposure value is 150 at this point, so taking it as a first
    // reading would make the 150 below look unchanged and lock the focus too early.
    host.advance(2999);
    measure(frame);
    host.advance(1);
    // Still adjusting: the value read back changes from frame to frame.
    for (int value : {150, 120, 90}) {
        host.controls().values[V4L2_CID_EXPOSURE_ABSOLUTE] = value;
        measure(frame);
    }
    EXPECT_TRUE(host.locks.empty());
    // This reads 90 for the second time in a row, which counts as standing still.
    measure(frame);
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    // 0.5 s pause before the first measured frame.
    host.advance(499);
    // Five frames would be enough for a verdict, so silence here shows that frames within the
    // pause are dropped.
    measure(frame, 5);
    EXPECT_TRUE(replies.replies.empty());
    host.advance(1);
    measure(frame, 5);
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(ExposureCheck, TimesOutAfter7SecondsWithTheFocusLocked) {
    request(ColumnFrame(samples200, 100).mapping());
    // No frame is measured at all, so the time-out itself has to lock the focus and reset the
    // detectors.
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
    const auto mapping = ColumnFrame(samples200, 100).mapping();
    request(std::nullopt);
    EXPECT_EQ(replies.status(0), notReady);
    // Unlike a snapshot, the check does not start a stopped detector; it refuses.
    host.running = false;
    request(mapping);
    EXPECT_EQ(replies.status(1), notReady);
    host.running = true;
    host.controls().menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_APERTURE_PRIORITY};  // no manual mode
    request(mapping);
    EXPECT_EQ(replies.status(2), "Kamera nie udostępnia automatycznego doboru i blokady ekspozycji.");
    // Automatic and manual modes are both offered again, so the request gets past the menu check
    // and fails at the write.
    host.controls().menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL};
    host.controls().refuseWrites = true;
    request(mapping);
    EXPECT_EQ(replies.status(3), "Nie można ustawić ekspozycji kamery.");
    // From here on host.controls() must not be called, as there is nothing behind it.
    host.camera->controls.reset();
    request(mapping);
    EXPECT_EQ(replies.status(4), "Nie można ustawić ekspozycji kamery.");
    host.camera.reset();
    request(mapping);
    EXPECT_EQ(replies.status(5), notReady);
    // A refusal leaves nothing open and no lock behind; a pending check would also have made the
    // later requests fail for another reason.
    EXPECT_FALSE(check().pending());
    EXPECT_TRUE(host.locks.empty());
}

TEST_F(ExposureCheck, ASecondRequestIsRefusedAndTheFirstGoesOn) {
    ReplyLog second;
    const ColumnFrame frame(samples200, 100);
    request(frame.mapping());
    // It has its own log, which shows that the refusal goes to the second caller and the verdict
    // to the first.
    check().request(frame.mapping(), second.callback());
    EXPECT_EQ(second.status(), "Kamera nie jest gotowa do pomiaru ekspozycji.");
    EXPECT_TRUE(replies.replies.empty());
    settle();
    measure(frame, 5);
    EXPECT_EQ(replies.replies.size(), 1u);
}

}  // namespace
}  // namespace tarvona::host
