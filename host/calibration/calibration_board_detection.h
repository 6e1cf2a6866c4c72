#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/channel_value.h"
#include "host/calibration/calibration_host.h"
#include "host/calibration/core/calibration_readings.h"
#include "host/calibration/marker_scanner.h"

namespace tarvona::host {

// The board of one "detectCalibrationBoard" call.
struct BoardRequest {
    std::string tag;
    int count = 0;
};

// The board that the arguments name: "tag" text and "count" an integer 5..16;
// nothing otherwise.
std::optional<BoardRequest> boardRequestOf(const ChannelValue& arguments);

// {"ok": false, "status": status}.
ChannelValue failureReply(const std::string& status);

// The pending "detectCalibrationBoard": scans analysed frames for the board's
// markers, at most one frame every 0.12 s, keeps the readings of each marker
// until all are steady, reports progress at most every 0.3 s, and answers once:
// with the median centre of every marker, a newer request, a cancel, a window
// change or the 15 s time-out. Detector queue only; replies and events go
// through the host to the main thread.
class CalibrationBoardDetection {
public:
    using Reply = std::function<void(const ChannelValue&)>;

    static constexpr auto timeout = std::chrono::seconds(15);
    static constexpr auto scanInterval = std::chrono::milliseconds(120);
    static constexpr auto progressInterval = std::chrono::milliseconds(300);

    CalibrationBoardDetection(CalibrationHost& host, MarkerScanner& scanner);

    // Answers a pending detection "Pomiar zastąpiony nowym" and starts this one.
    void start(BoardRequest request, Reply reply);
    // One analysed frame; it serves nothing else while a detection is pending.
    void scan(const BgraFrame& frame);
    // Ends the pending detection, if any, with reply.
    void finish(const ChannelValue& reply);
    // A new generation: a scheduled time-out no longer acts.
    void invalidate() { ++_token; }

    bool pending() const { return static_cast<bool>(_pending); }
    std::uint64_t token() const { return _token; }
    const CalibrationReadings& readings() const { return _readings; }

private:
    void timeOut(std::uint64_t token, int count);

    CalibrationHost& _host;
    MarkerScanner& _scanner;
    Reply _pending;
    std::uint64_t _token = 0;
    std::string _tag;
    int _count = 0;
    CalibrationReadings _readings;
    // None is the distant past.
    std::optional<CalibrationHost::Clock::time_point> _lastProgress;
    std::optional<CalibrationHost::Clock::time_point> _lastScan;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tarvona::host
