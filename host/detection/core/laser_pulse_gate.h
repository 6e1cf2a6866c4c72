#pragma once

#include <limits>

namespace tarvona {

// Turns the spots of consecutive frames into pulses, that is, shots: a spot
// seen on consecutive frames counts once; a new pulse needs more than 0.12 s
// since the last spot, or a pulse that ended (more than 0.05 s without a spot).
class LaserPulseGate {
public:
    // Whether a frame at `time` (seconds) with or without a spot starts a new pulse.
    bool observe(bool spotSeen, double time) {
        if (!spotSeen) {
            if (time - _lastSpotTime > 0.05) _active = false;
            return false;
        }
        const bool started = !_active || time - _lastSpotTime > 0.12;
        _active = true;
        _lastSpotTime = time;
        return started;
    }

    // Ends the pulse and keeps the time of the last spot.
    void endPulse() { _active = false; }

    void forget() {
        _active = false;
        _lastSpotTime = -std::numeric_limits<double>::infinity();
    }

    bool active() const { return _active; }
    double lastSpotTime() const { return _lastSpotTime; }

private:
    bool _active = false;
    double _lastSpotTime = -std::numeric_limits<double>::infinity();
};

}  // namespace tarvona
