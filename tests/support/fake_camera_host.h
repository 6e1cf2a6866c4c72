#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/screen_mapping.h"
#include "engine/method_channel.h"
#include "tests/support/fake_host.h"

namespace tarvona::testing {

// The host side of "tarvona_system/camera" as far as the calibration and the
// home's start-up use it: markers, board detection, snapshots, mappings and
// cancellation answer as the host does; the camera list holds one camera
// "cam-1" (1280 × 720 at 30 fps, access granted), the laser detector starts on
// it and the display list holds one 1920 × 1080 screen. The camera sees each
// marker drawn at a screen point where `cameraOf` says; every call is recorded.
// Other methods of the channel are scripted as on any FakeHost, and a test may
// script these ones otherwise.
class FakeCameraHost : public FakeHost {
public:
    FakeCameraHost();

    // Where the camera sees a screen point. By default a fixed perspective.
    std::function<NormalisedPoint(NormalisedPoint screen)> cameraOf;
    // The camera description of every reading ("meta"), by board letter.
    std::function<ChannelValue(char boardLetter)> metaOf;
    // Replaces the detection reply for one board letter when set.
    std::function<std::optional<MethodResponse>(char boardLetter, const ChannelValue& computed)> detectionOverride;
    // Replaces the marker images reply when set.
    std::optional<MethodResponse> markersOverride;
    // Draws the marker images of a call when set (for example with the host's own
    // generator, so that a shown board can be read); otherwise small stand-ins.
    std::function<MethodResponse(const MethodCall& call)> markerImages;
    // The snapshot reply; null means no frame came.
    bool snapshotAvailable = true;
    // The PNG bytes of the snapshot taken of the board with this letter when set;
    // otherwise a few stand-in bytes.
    std::function<ChannelValue::Bytes(char boardLetter)> snapshotImage;
    // Detections wait until released or cancelled instead of answering at once.
    bool holdDetections = false;

    bool detectionWaiting() const { return _waitingDetection != nullptr; }
    // Answers the waiting detection with the readings it would have given.
    void releaseDetection();

    // The reply the host gives for the board with this tag.
    ChannelValue detectionReply(const std::string& tag) const;

private:
    void cancel(const std::shared_ptr<MethodResult>& result);
    void markers(const MethodCall& call, const std::shared_ptr<MethodResult>& result);
    void detect(const MethodCall& call, const std::shared_ptr<MethodResult>& result);
    void snapshot(const std::shared_ptr<MethodResult>& result);

    std::shared_ptr<MethodResult> _waitingDetection;
    std::string _waitingTag;
    char _lastBoardLetter = '?';
};

// The default camera view: the screen seen slightly from the side and below.
NormalisedPoint perspectiveCamera(NormalisedPoint screen);
// The same camera behind a wide lens whose radial coefficient (for the 16:9
// camera) is `radial`: the lens correction with it gives the perspective point.
NormalisedPoint wideLensCamera(NormalisedPoint screen, double radial);
// A 1280×720 camera "cam-1".
ChannelValue defaultMeta(char boardLetter = 'A');
// A detection override that reads every marker of the check board "B" a few
// pixels off, so that a calibration fails its accuracy check.
std::optional<MethodResponse> misreadCheckBoard(char boardLetter, const ChannelValue& computed);

}  // namespace tarvona::testing
