/*
 * Runs one board detection at a time over a stream of camera frames. start answers and replaces a
 * pending request, drops old readings and schedules the time-out; scan then feeds the scanner's
 * detections to the readings, which return the centres once every marker is steady. Success,
 * time-out and outside cancels all end in finish, which answers only while a reply is pending, so
 * the first outcome wins. The token ties a scheduled time-out to the detection that set it.
 */
#include "host/calibration/calibration_board_detection.h"

#include "host/call_arguments.h"

namespace tarvona::host {

namespace {

constexpr int minimumMarkers = 5;
constexpr int maximumMarkers = 16;

// Turns zero-based ids into one-based numbers for the user: ids 0 and 4 give "1, 5".
std::string missingNumbers(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ", ";
        text += std::to_string(id + 1);
    }
    return text;
}

}  // namespace

std::optional<BoardRequest> boardRequestOf(const ChannelValue& arguments) {
    const CallArguments read(arguments);
    const std::string* tag = read.text("tag");
    const auto number = read.integer("count");
    if (!tag || !number || *number < minimumMarkers || *number > maximumMarkers) return std::nullopt;
    return BoardRequest{*tag, static_cast<int>(*number)};
}

ChannelValue failureReply(const std::string& status) {
    return ChannelValue::map({{"ok", false}, {"status", status}});
}

CalibrationBoardDetection::CalibrationBoardDetection(CalibrationHost& host, MarkerScanner& scanner)
    : _host(host), _scanner(scanner) {}

void CalibrationBoardDetection::start(BoardRequest request, Reply reply) {
    // Must come before _pending is overwritten, or the replaced request would never get its reply.
    finish(failureReply("Pomiar zastąpiony nowym"));
    _pending = std::move(reply);
    _tag = std::move(request.tag);
    _count = request.count;
    ++_token;
    // finish returns early when nothing is pending, so the readings are cleared here too.
    _readings.clear();
    _scanner.reset();
    _lastScan.reset();
    if (!_host.detectorRunning()) _host.startDetector();
    _host.runLater(std::chrono::duration_cast<std::chrono::milliseconds>(timeout),
                   [this, alive = std::weak_ptr<bool>(_alive), token = _token, count = _count] {
                       if (alive.lock()) timeOut(token, count);
                   });
}

void CalibrationBoardDetection::timeOut(std::uint64_t token, int count) {
    // A newer start or invalidate has changed the token. An answered detection keeps its token,
    // and finish then does nothing.
    if (token != _token) return;
    const auto missing = _readings.missing(count, secondsOf(_host.now()));
    finish(failureReply("Brak stabilnego odczytu punktów: " + missingNumbers(missing) +
                        ". Sprawdź, czy te numery są widoczne i odpowiednio duże w obrazie kamery. Kamera musi "
                        "pozostać nieruchoma."));
}

void CalibrationBoardDetection::scan(const BgraFrame& frame) {
    if (!_pending) return;
    const auto scanStart = _host.now();
    if (_lastScan && scanStart - *_lastScan <= scanInterval) return;
    // Noted before the picture is checked, so an unreadable frame also uses up the interval.
    _lastScan = scanStart;
    if (!frame.isReadable()) return;  // no picture: nothing to read in this frame

    const auto detections = _scanner.read(frame, _tag, _count);
    const auto scanned = _host.now();
    const double now = secondsOf(scanned);
    const auto centres = _readings.add(detections, _count, now);

    if (!_lastProgress || scanned - *_lastProgress > progressInterval) {
        _lastProgress = scanned;
        const auto missing = _readings.missing(_count, now);
        ChannelValue::List numbers;
        // The event carries one-based numbers; with a count of 9 and two missing, ready is 7.
        for (int id : missing) numbers.emplace_back(id + 1);
        _host.sendEvent("calibrationProgress",
                        ChannelValue::map({{"tag", _tag},
                                           {"ready", static_cast<std::int64_t>(_count - static_cast<int>(missing.size()))},
                                           {"missing", std::move(numbers)}}));
    }
    if (!centres) return;

    ChannelValue::List points;
    for (std::size_t id = 0; id < centres->size(); ++id) {
        points.push_back(ChannelValue::map({{"id", static_cast<std::int64_t>(id)},
                                            {"x", (*centres)[id].x},
                                            {"y", (*centres)[id].y}}));
    }
    _host.setCameraLocks(true);
    finish(ChannelValue::map({{"ok", true}, {"points", std::move(points)}, {"meta", _host.cameraMetadata(frame)}}));
}

void CalibrationBoardDetection::finish(const ChannelValue& reply) {
    if (!_pending) return;
    Reply callback = std::move(_pending);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for later
    // pending checks.
    _pending = nullptr;
    _readings.clear();
    _host.postToMain([callback = std::move(callback), reply] { callback(reply); });
}

}  // namespace tarvona::host
