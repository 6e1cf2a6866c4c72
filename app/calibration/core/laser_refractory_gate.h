#pragma once

#include <cstdint>
#include <optional>

namespace tarvona {

// Refuses a laser hit that follows the last accepted hit too closely. A refused
// hit does not restart the gap, so a steady stream is accepted once per gap.
class LaserRefractoryGate {
public:
    // allowed: the scene-light guard's answer; nowMs: the guard's clock; minGapMs is
    // clamped to 40..10000 and taken as 160 when it is not finite. A hit exactly
    // minGapMs after the last accepted one is still refused.
    bool accept(bool allowed, std::int64_t nowMs, double minGapMs);

    const std::optional<std::int64_t>& lastAcceptedMs() const { return _lastAcceptedMs; }

private:
    std::optional<std::int64_t> _lastAcceptedMs;
};

}  // namespace tarvona
