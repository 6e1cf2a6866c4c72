/*
 * Answers the camera channel for tests by computing what a simulated camera would see. Fixed
 * replies are registered in the constructor, while markers, detection, snapshot and cancellation
 * run through member functions that share state. A markers call leaves its board letter for the
 * next snapshot, and a held detection leaves its result and tag until it is released, cancelled or
 * replaced. Each reading passes the board layout through `cameraOf` and attaches `metaOf`, so
 * changing those two functions changes what the application measures.
 */
#include "tests/support/fake_camera_host.h"

#include "app/calibration/core/calibration_board.h"
#include "app/calibration/platform_camera_channel.h"
#include "engine/core/camera_picture_mapping.h"

namespace tarvona::testing {

// A homography on 0..1 coordinates. The screen centre (0.5, 0.5) gives w = 0.995 and lands near
// (0.508, 0.503); the corners (0, 0) and (1, 1) land at (0.17, 0.2) and about (0.848, 0.808). On
// the unit square w stays between 0.95 and 1.04, so the division is always defined and the whole
// screen remains in the picture.
NormalisedPoint perspectiveCamera(NormalisedPoint s) {
    const double w = 0.04 * s.x - 0.05 * s.y + 1;
    return {(0.62 * s.x + 0.05 * s.y + 0.17) / w, (0.02 * s.x + 0.58 * s.y + 0.2) / w};
}

NormalisedPoint wideLensCamera(NormalisedPoint screen, double radial) {
    // The camera point whose lens correction gives the perspective point, by
    // fixed-point steps (the correction moves points by a few per cent).
    const NormalisedPoint target = perspectiveCamera(screen);
    NormalisedPoint camera = target;
    // Each step adds the remaining error, target minus corrected, to the guess; when the two agree
    // the guess stops moving and is the answer. The step count is fixed and convergence is not
    // tested, so `radial` must stay small enough for the steps to settle.
    for (int step = 0; step < 60; ++step) {
        const NormalisedPoint corrected = camera_picture_mapping::lensCorrected(camera, radial, 16.0 / 9.0);
        camera = {camera.x + target.x - corrected.x, camera.y + target.y - corrected.y};
    }
    return camera;
}

ChannelValue defaultMeta(char) {
    return ChannelValue::map({{"deviceId", "cam-1"}, {"width", 1280}, {"height", 720}});
}

std::optional<MethodResponse> misreadCheckBoard(char boardLetter, const ChannelValue& computed) {
    if (boardLetter != 'B') return std::nullopt;
    ChannelValue::List points;
    const ChannelValue::List& read = *computed.find("points")->asList();
    for (std::size_t i = 0; i < read.size(); ++i) {
        const double dx = 0.006 * (static_cast<double>(i % 3) - 1);
        const double dy = i % 2 == 0 ? 0.005 : -0.005;
        points.push_back(ChannelValue::map({{"id", static_cast<std::int64_t>(i)},
                                            {"x", *read[i].find("x")->asNumber() + dx},
                                            {"y", *read[i].find("y")->asNumber() + dy}}));
    }
    return MethodResponse{ChannelValue::map({{"ok", true}, {"points", points}, {"meta", *computed.find("meta")}})};
}

FakeCameraHost::FakeCameraHost()
    : FakeHost(PlatformCameraChannel::channelName), cameraOf(perspectiveCamera), metaOf(defaultMeta) {
    answer("setScreenMapping", MethodResponse{ChannelValue(true)});
    answer("setLaserFilterStrength", MethodResponse{ChannelValue()});
    answer("listDevices", MethodResponse{ChannelValue::map(
                              {{"devices", ChannelValue(ChannelValue::List{ChannelValue::map(
                                               {{"id", "cam-1"},
                                                {"name", "Kamera testowa"},
                                                {"formats", ChannelValue(ChannelValue::List{ChannelValue::map(
                                                                {{"width", 1280}, {"height", 720}, {"maxFps", 30}})})}})})},
                               {"permission", "authorized"}})});
    answer("configureLaserDetector",
           MethodResponse{ChannelValue::map({{"status", "Detektor uruchomiony"}, {"running", true}})});
    answer("listDisplays", MethodResponse{ChannelValue::map(
                               {{"displays", ChannelValue(ChannelValue::List{ChannelValue::map(
                                                 {{"index", 0}, {"width", 1920}, {"height", 1080}, {"scale", 1.0},
                                                  {"primary", true}})})}})});
    // These four are served rather than answered because they choose when to reply and may touch
    // another call's result. A test that calls answer() with the same name replaces them.
    serve("cancelCalibration", [this](const MethodCall&, const auto& result) { cancel(result); });
    serve("calibrationMarkers", [this](const MethodCall& call, const auto& result) { markers(call, result); });
    serve("detectCalibrationBoard", [this](const MethodCall& call, const auto& result) { detect(call, result); });
    serve("cameraSnapshot", [this](const MethodCall&, const auto& result) { snapshot(result); });
}

// Only the last character of the tag counts: A and M take the fitting layout, and everything else,
// an empty tag included, takes the check layout. The ids are layout indexes.
ChannelValue FakeCameraHost::detectionReply(const std::string& tag) const {
    const char letter = tag.empty() ? '?' : tag.back();
    const auto& layout = (letter == 'A' || letter == 'M') ? fittingBoardLayout() : checkBoardLayout();
    ChannelValue::List points;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const NormalisedPoint seen = cameraOf(layout[i]);
        points.push_back(ChannelValue::map({{"id", static_cast<std::int64_t>(i)}, {"x", seen.x}, {"y", seen.y}}));
    }
    return ChannelValue::map({{"ok", true}, {"points", points}, {"meta", metaOf(letter)}});
}

void FakeCameraHost::releaseDetection() {
    if (!_waitingDetection) return;
    // The slot is emptied before the reply goes out, so a new detection started by that reply can
    // take it. The readings are computed now, with the current `cameraOf`, and without asking
    // `detectionOverride` again.
    auto waiting = std::move(_waitingDetection);
    waiting->success(detectionReply(_waitingTag));
}

void FakeCameraHost::cancel(const std::shared_ptr<MethodResult>& result) {
    result->success(true);
    if (_waitingDetection) {
        auto waiting = std::move(_waitingDetection);
        waiting->success(ChannelValue::map({{"ok", false}, {"status", "Kalibracja przerwana"}}));
    }
}

void FakeCameraHost::markers(const MethodCall& call, const std::shared_ptr<MethodResult>& result) {
    // The override comes before the argument check, so it also answers malformed calls and leaves
    // the remembered board letter unchanged.
    if (markersOverride) return send(result, *markersOverride);
    const ChannelValue* tag = call.arguments.find("tag");
    const ChannelValue* count = call.arguments.find("count");
    const auto n = count ? count->asInt() : std::nullopt;
    if (!tag || !tag->isText() || !n || *n < 1 || *n > 16) {
        return result->error("argument", "Nieprawidłowa plansza");
    }
    _lastBoardLetter = tag->asText()->empty() ? '?' : tag->asText()->back();
    if (markerImages) return send(result, markerImages(call));
    ChannelValue::List images;
    for (std::int64_t i = 0; i < *n; ++i) {
        // The last byte is the marker index, so that the images of one call differ from each
        // other.
        images.push_back(ChannelValue::Bytes{0x89, 'P', 'N', 'G', static_cast<std::uint8_t>(i)});
    }
    result->success(images);
}

void FakeCameraHost::detect(const MethodCall& call, const std::shared_ptr<MethodResult>& result) {
    const ChannelValue* tag = call.arguments.find("tag");
    const std::string text = tag && tag->isText() ? *tag->asText() : "";
    const char letter = text.empty() ? '?' : text.back();
    // At most one detection waits. The older one is answered as failed before the new one is
    // handled, so no caller is left without a reply.
    if (_waitingDetection) {
        auto replaced = std::move(_waitingDetection);
        replaced->success(ChannelValue::map({{"ok", false}, {"status", "Pomiar zastąpiony nowym"}}));
    }
    const ChannelValue computed = detectionReply(text);
    // A scripted reply goes out at once even while detections are held; nullopt falls through to
    // the hold or to the computed readings.
    if (detectionOverride) {
        if (auto scripted = detectionOverride(letter, computed)) return send(result, *scripted);
    }
    if (holdDetections) {
        _waitingDetection = result;
        _waitingTag = text;
        return;
    }
    result->success(computed);
}

void FakeCameraHost::snapshot(const std::shared_ptr<MethodResult>& result) {
    // Success without a value is the null reply that stands for a missing frame.
    if (!snapshotAvailable) return result->success();
    ChannelValue::Bytes image =
        snapshotImage ? snapshotImage(_lastBoardLetter) : ChannelValue::Bytes{0x89, 'P', 'N', 'G'};
    result->success(ChannelValue::map({{"image", std::move(image)}, {"meta", metaOf(_lastBoardLetter)}}));
}

}  // namespace tarvona::testing
