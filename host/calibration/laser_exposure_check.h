#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/channel_value.h"
#include "host/calibration/calibration_host.h"
#include "host/calibration/core/exposure_sample.h"

namespace tarvona::host {

// "prepareLaserExposure": lets the camera's automatic exposure settle on the
// projected white board, freezes the focus, measures the red channel inside
// the projection area over five frames and answers whether a red laser spot
// can still stand out. One check at a time. Detector queue only.
class LaserExposureCheck {
public:
    using Reply = std::function<void(const ChannelValue&)>;

    static constexpr auto settleTime = std::chrono::seconds(3);
    static constexpr auto focusPause = std::chrono::milliseconds(500);
    static constexpr auto timeout = std::chrono::seconds(7);
    static constexpr int measuredFrames = 5;
    static constexpr std::size_t minimumSamples = 101;

    explicit LaserExposureCheck(CalibrationHost& host);

    // Starts a check over mapping (nothing when the request's mapping is not
    // valid), or refuses it at once.
    void request(std::optional<NativeScreenMapping> mapping, Reply reply);
    // One analysed frame while a check is pending; the frame serves nothing else.
    void measure(const BgraFrame& frame);
    // Ends the pending check, if any, with reply.
    void finish(const ChannelValue& reply);

    bool pending() const { return static_cast<bool>(_result); }

private:
    void refuse(Reply reply, const char* status);
    bool stillAdjusting();

    CalibrationHost& _host;
    Reply _result;
    std::uint64_t _token = 0;
    std::optional<NativeScreenMapping> _map;
    std::optional<SelectedCamera> _camera;  // the camera under test while a check is pending
    CalibrationHost::Clock::time_point _readyAt = CalibrationHost::Clock::time_point::max();
    int _frames = 0;
    int _worstRed = 0;
    double _worstClipped = 0;
    std::optional<std::int64_t> _lastExposureValue;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tarvona::host
