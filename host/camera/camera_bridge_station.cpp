// Station tuning over the camera channel: opening a tuning over the screen
// mapping, the camera locks, pattern measurements with their time-out, the
// station profile, cancelling, and the scene references of the station analysis.
// The station itself (host/detection/core/station_vision.h) lives in the
// detectors on the detector queue; frames reach it through _stationTakesFrame
// and the laser detection.
#include <algorithm>
#include <limits>
#include <utility>

#include "engine/json_channel_value.h"
#include "host/calibration/calibration_board_detection.h"
#include "host/calibration/camera_locks.h"
#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {
namespace {

constexpr auto patternTimeout = std::chrono::seconds(6);
constexpr const char* notReady = "Kamera nie jest gotowa do strojenia.";

// An integer argument as an int, kept out of range when it does not fit, so
// the station's own bounds refuse it.
int clampedInt(std::int64_t value) {
    // 3,000,000,000 becomes 2,147,483,647 here, where a bare cast would give -1,294,967,296.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::string textArgument(const CallArguments& arguments, const char* key) {
    const std::string* text = arguments.text(key);
    return text ? *text : std::string();
}

// A list of numbers; empty when absent, not a list or holding anything else.
std::vector<double> numberList(const ChannelValue* value) {
    std::vector<double> numbers;
    const ChannelValue::List* list = value ? value->asList() : nullptr;
    if (!list) return numbers;
    for (const ChannelValue& item : *list) {
        const auto number = item.asNumber();
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

void CameraBridge::_beginStationTuning(const ChannelValue& arguments, Result result) {
    const double brightness = CallArguments(arguments).real("brightness").value_or(1.0);
    _onDetectorQueue([this, brightness, result] {
        StationVision& station = _detectors.stationVision;
        // A waiting measurement, an open tuning, a missing mapping and a stopped capture all get
        // the same answer, and nothing is changed.
        if (_stationPatternResult || station.transaction || !_screenMap || !_session->running()) {
            _reply(result, failureReply(notReady));
            return;
        }
        // A size that is not known is passed as 0, and begin() decides whether it can work with
        // that.
        const auto cameraSize = [this](const char* key) {
            const auto value = _mappingCamera ? CallArguments(*_mappingCamera).integer(key) : std::nullopt;
            return value ? clampedInt(*value) : 0;
        };
        const auto id = station.begin(*_screenMap, cameraSize("width"), cameraSize("height"), brightness);
        if (!id) {
            _reply(result, failureReply(notReady));
            return;
        }
        const auto camera = _selectedCamera();
        // The locks are set only after begin() has accepted, so a refused tuning leaves the
        // camera's modes alone.
        setCameraLocks(camera, true);
        // Borrowed from the camera above and valid only as long as it lives. Without controls both
        // support flags are false, and the tuning goes on.
        CameraModeControls* controls = camera ? camera->controls.get() : nullptr;
        _reply(result, ChannelValue::map({{"ok", true},
                                          {"id", *id},
                                          {"exposureLockSupported", controls && exposureLockSupported(*controls)},
                                          {"whiteBalanceLockSupported",
                                           controls && whiteBalanceLockSupported(*controls)}}));
    });
}

// The answer is true even without a reachable camera. The real state of the locks is reported by
// _finishStationTuning.
void CameraBridge::_lockStationExposure(Result result) {
    _onDetectorQueue([this, result] {
        // Controls that cannot be reached or refuse a write are skipped silently.
        if (const auto camera = _selectedCamera(); camera && camera->controls) lockStationModes(*camera->controls);
        _reply(result, true);
    });
}

// The answer comes later, by one of three ways: _stationTakesFrame when a measurement is ready,
// the time-out, or a cancellation. Each takes the stored result out before replying, so it is
// answered once.
void CameraBridge::_measureStationPattern(const ChannelValue& arguments, Result result) {
    const CallArguments read(arguments);
    _onDetectorQueue([this, id = textArgument(read, "id"), name = textArgument(read, "name"),
                      rgb = numberList(arguments.find("rgb")), renderedAt = read.real("renderedAt").value_or(0),
                      brightness = read.real("brightness").value_or(1.0), result] {
        // One pattern at a time: a second request is refused and the first goes on waiting.
        if (_stationPatternResult) {
            _reply(result, failureReply(std::string(StationVision::stalePattern)));
            return;
        }
        if (const auto refusal = _detectors.stationVision.startPattern(id, name, rgb, renderedAt, brightness)) {
            _reply(result, failureReply(std::string(*refusal)));
            return;
        }
        _stationPatternResult = result;
        // Each start, finish and cancellation raises the token, which disarms older timers. If a
        // pattern started with 5 is measured, the token becomes 6 and the next pattern gets 7, so
        // the timer holding 5 does nothing when it fires.
        const std::uint64_t token = ++_stationPatternToken;
        _onDetectorQueueAfter(patternTimeout, [this, token] {
            if (token != _stationPatternToken || !_stationPatternResult) return;
            const Result pending = std::exchange(_stationPatternResult, nullptr);
            // A time-out clears the station as a cancellation does, so the tuning has to be opened
            // anew.
            _detectors.stationVision.clear();
            _reply(pending, failureReply("Brak stabilnego obrazu kamery. Sprawdź połączenie i powtórz strojenie."));
        });
    });
}

void CameraBridge::_finishStationTuning(const ChannelValue& arguments, Result result) {
    _onDetectorQueue([this, id = textArgument(CallArguments(arguments), "id"), result] {
        // The lock states are read from the camera after finishing and added to the profile. They
        // show what the camera really holds, not what was requested.
        Json profile = _detectors.stationVision.finish(id);
        const auto camera = _selectedCamera();
        CameraModeControls* controls = camera ? camera->controls.get() : nullptr;
        profile["exposureLocked"] = controls && exposureLocked(*controls);
        profile["whiteBalanceLocked"] = controls && whiteBalanceLocked(*controls);
        // Frames taken by the tuning did not reach the detectors, so what they remember dates from
        // before it.
        _resetDetectorMemory();
        _reply(result, channelValueFromJson(profile));
    });
}

// Can be called with nothing under way, as stopping the capture and setting a mapping do: the
// station is cleared and no reply is sent.
void CameraBridge::_cancelStationTuning() {
    ++_stationPatternToken;
    const Result pending = std::exchange(_stationPatternResult, nullptr);
    _detectors.stationVision.clear();
    if (pending) _reply(pending, failureReply("Strojenie przerwane."));
}

void CameraBridge::_addSceneReference(const ChannelValue& arguments) {
    const CallArguments read(arguments);
    const ChannelValue::Bytes* rgba = read.bytes("rgba");
    const auto width = read.integer("width");
    const auto height = read.integer("height");
    const auto timestamp = read.real("timestamp");
    // A reference lacking any of the four values is ignored, and no reply tells the sender.
    if (!rgba || !width || !height || !timestamp) return;
    _detectors.stationVision.addReference({*rgba, clampedInt(*width), clampedInt(*height), *timestamp});
}

// True means that the frame is used up and must not reach laser detection. With a pattern waiting,
// that holds for each frame, even one that cannot be converted or brings no result yet.
bool CameraBridge::_stationTakesFrame(AnalysedFrame& frame, double capturedAt) {
    StationVision& station = _detectors.stationVision;
    if (_stationPatternResult) {
        const std::optional<BgraFrame>& pixels = frame.pixels();
        if (!pixels) return true;
        if (const auto result = station.measure(*pixels, capturedAt)) {
            const Result pending = std::exchange(_stationPatternResult, nullptr);
            ++_stationPatternToken;
            _reply(pending, channelValueFromJson(*result));
        }
        return true;
    }
    // Between two patterns an open tuning still holds the frames back, so the projected patterns
    // cannot be taken for laser hits.
    return station.transaction.has_value();
}

}  // namespace tarvona::host
