/*
 * Checks the two calibration helpers that need no bridge: the marker pictures and the camera
 * locks. Markers are drawn onto a white board and decoded by ZXing, so the test covers what a
 * reader sees rather than the bytes of the PNG. The lock tests call setCameraLocks on controls in
 * memory and compare the values and writes left behind.
 */
#include <gtest/gtest.h>
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPainter>

#include "host/calibration/calibration_markers.h"
#include "host/calibration/camera_locks.h"
#include "tests/host_calibration/fake_calibration_host.h"

namespace tarvona::host {
namespace {

// The payload and QR version of a marker PNG, read back at 4 pixels a module
// with a quiet zone, as the board shows it.
std::pair<std::string, int> readMarker(const std::vector<std::uint8_t>& png) {
    const QImage marker = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
    EXPECT_EQ(marker.width(), marker.height());
    // Eight extra modules leave a quiet zone of four on each side. A 25-module marker gives a
    // board of (25 + 8) * 4 = 132 pixels: 16 of margin, 100 of code, 16 of margin.
    QImage board((marker.width() + 8) * 4, (marker.height() + 8) * 4, QImage::Format_Grayscale8);
    board.fill(255);
    // The painter is a temporary and ends with this statement, so drawing is finished before the
    // pixels are read.
    QPainter(&board).drawImage(QRect(16, 16, marker.width() * 4, marker.height() * 4), marker);
    const ZXing::ImageView view(board.constBits(), board.width(), board.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(board.bytesPerLine()));
    const auto result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    // A QR code has 17 + 4 * version modules a side and the PNG one pixel a module: 25 pixels give
    // version 2, while 21 would give 1.
    return {std::string(result.bytes().asString()), (marker.width() - 17) / 4};
}

TEST(CalibrationMarkers, EachMarkerCarriesTagColonIndexAtVersionTwoOrMore) {
    // 16 is the largest board accepted, so the indices run from 0 to 15.
    const auto response = calibrationMarkersResponse(ChannelValue::map({{"tag", "TVS123456A"}, {"count", 16}}));
    // std::get throws if the response is an error, which fails the test here.
    const auto* list = std::get<ChannelValue>(response).asList();
    ASSERT_EQ(list->size(), 16u);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto [payload, version] = readMarker(*(*list)[i].asBytes());
        EXPECT_EQ(payload, "TVS123456A:" + std::to_string(i));
        EXPECT_GE(version, 2);
    }
    const auto single = calibrationMarkersResponse(ChannelValue::map({{"tag", ""}, {"count", 1}}));
    const auto* one = std::get<ChannelValue>(single).asList();
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(readMarker(*(*one)[0].asBytes()).first, ":0");
}

TEST(CalibrationMarkers, BadBoardsAreRefusedAsArguments) {
    // Counts 0 and 17 lie just outside the range 1 to 16. A fraction is not rounded, a number as
    // text is not parsed, and a missing or null tag is refused, as are arguments that are not a
    // map.
    const ChannelValue cases[] = {
        ChannelValue::map({{"tag", "T"}, {"count", 0}}),
        ChannelValue::map({{"tag", "T"}, {"count", 17}}),
        ChannelValue::map({{"tag", "T"}, {"count", 2.5}}),
        ChannelValue::map({{"tag", "T"}, {"count", "2"}}),
        ChannelValue::map({{"count", 2}}),
        ChannelValue::map({{"tag", ChannelValue()}, {"count", 2}}),
        ChannelValue(),
        ChannelValue(ChannelValue::List{"T", 2}),
    };
    for (const ChannelValue& arguments : cases) {
        EXPECT_EQ(calibrationMarkersResponse(arguments),
                  MethodResponse(MethodError{"argument", "Nieprawidłowa plansza", {}}))
            << arguments.debugString();
    }
}

TEST(CameraLocks, OnlyTheFocusFollowsTheLockAndUsbCamerasAreLeftAlone) {
    auto controls = testing::FakeModeControls::webcam();
    // The id decides: without the "platform:" prefix used below, not one control is written.
    setCameraLocks(SelectedCamera{"0x0001000046d0825", controls}, true);
    EXPECT_TRUE(controls->writes.empty());

    setCameraLocks(SelectedCamera{"platform:csi0", controls}, true);
    EXPECT_EQ(controls->values[V4L2_CID_FOCUS_AUTO], 0);
    EXPECT_EQ(controls->values[V4L2_CID_EXPOSURE_AUTO], V4L2_EXPOSURE_APERTURE_PRIORITY);
    EXPECT_EQ(controls->values[V4L2_CID_AUTO_WHITE_BALANCE], 1);
    // Unlocking gives back the automatic focus alone; exposure and white balance keep their
    // automatic modes in both states.
    setCameraLocks(SelectedCamera{"platform:csi0", controls}, false);
    EXPECT_EQ(controls->values[V4L2_CID_FOCUS_AUTO], 1);
    EXPECT_EQ(controls->values[V4L2_CID_EXPOSURE_AUTO], V4L2_EXPOSURE_APERTURE_PRIORITY);

    // Fully automatic exposure is preferred when offered; missing controls are skipped.
    auto plain = std::make_shared<testing::FakeModeControls>();
    // With one control present, the expected list holds a single write: focus and white balance
    // are skipped, not attempted.
    plain->values = {{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL}};
    plain->menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY};
    setCameraLocks(SelectedCamera{"platform:csi0", plain}, true);
    EXPECT_EQ(plain->writes, (std::vector<std::pair<std::uint32_t, std::int64_t>>{
                                 {V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_AUTO}}));

    // No camera, or one whose controls cannot be reached: nothing happens.
    setCameraLocks(std::nullopt, true);
    setCameraLocks(SelectedCamera{"platform:csi0", nullptr}, true);
}

}  // namespace
}  // namespace tarvona::host
