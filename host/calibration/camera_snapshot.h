#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/channel_value.h"
#include "host/calibration/calibration_host.h"

namespace tarvona::host {

// The pending "cameraSnapshot": answered from the next analysed frame as
// {"image": PNG bytes, "meta": camera map}, or empty after 4 s, on a newer
// request or on a cancel. Detector queue only.
class CameraSnapshot {
public:
    using Reply = std::function<void(const ChannelValue&)>;

    static constexpr auto timeout = std::chrono::seconds(4);

    explicit CameraSnapshot(CalibrationHost& host);

    void request(Reply reply);
    // The snapshot step of one analysed frame.
    void serve(const BgraFrame& frame);
    // Answers a pending snapshot empty.
    void cancel();

    bool pending() const { return static_cast<bool>(_pending); }

private:
    void answer(Reply reply, ChannelValue value);

    CalibrationHost& _host;
    Reply _pending;
    std::uint64_t _token = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tarvona::host
