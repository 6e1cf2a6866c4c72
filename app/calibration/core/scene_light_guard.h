#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace tarvona {

// One reference image of the shown picture: width × height RGBA pixels, rows from
// the top, and the guard's clock time at which its capture started.
struct SceneReferenceFrame {
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    std::int64_t time = 0;
};

// The colour of a laser spot as the host measured it; each channel may be absent.
struct SpotColour {
    std::optional<int> red;
    std::optional<int> green;
    std::optional<int> blue;
};

// Keeps the reference images of the last 350 ms and decides whether the shown
// picture itself explains a laser spot at a picture point: a red flash, a white
// flash, or (for hits of the automatic model) a moving red detail. It also owns
// the millisecond clock of the refractory gate.
//
// Main thread only.
class SceneLightGuard {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::int64_t windowMs = 350;
    static constexpr std::int64_t maximumAgeMs = 200;
    static constexpr std::int64_t minimumSpanMs = 160;
    static constexpr std::size_t minimumFrames = 3;

    // The process-wide guard, created on first use over the steady clock, or
    // the one installed with setInstance.
    static SceneLightGuard& instance();
    // Makes guard the one instance() returns (a test's guard on its own clock);
    // nullptr returns to the process-wide one.
    static void setInstance(SceneLightGuard* guard);

    // The stopwatch starts now; tests pass a clock they move themselves.
    explicit SceneLightGuard(Clock clock = std::chrono::steady_clock::now);

    // Whole milliseconds since the guard was created.
    std::int64_t now() const;

    // Offers a frame. An invalid one (no pixels, a non-positive size, a buffer that
    // is not width × height × 4 bytes) empties the list instead; one of another size
    // replaces the list. Frames more than 350 ms older than the new one are dropped.
    // The buffer is kept as given, not copied.
    void add(std::shared_ptr<const std::vector<std::uint8_t>> pixels, int width, int height, std::int64_t time);
    void clear() { _frames.clear(); }

    // True when the shown picture does not explain a spot at (x, y) of the picture
    // (0..1 from the top left). lastReason and lastStatistics describe the decision.
    bool allows(double x, double y, bool automaticModel, SpotColour spot, int redPixelLimit);

    const std::string& lastReason() const { return _lastReason; }
    // {"redPixels", "subtleRedPixels", "whitePixels", "referenceFrames", "referenceAgeMs"},
    // or an empty object when the last decision counted nothing.
    const Json& lastStatistics() const { return _lastStatistics; }

    std::size_t frameCount() const { return _frames.size(); }
    int frameWidth() const { return _frameWidth; }
    int frameHeight() const { return _frameHeight; }

private:
    struct Counts {
        int red = 0;
        int subtleRed = 0;
        int white = 0;
    };
    bool fresh(std::int64_t nowMs) const;
    Counts count(int px, int py) const;

    Clock _clock;
    std::chrono::steady_clock::time_point _start;
    std::deque<SceneReferenceFrame> _frames;
    int _frameWidth = 0;
    int _frameHeight = 0;
    std::string _lastReason = "Oczekiwanie na obraz odniesienia";
    Json _lastStatistics = Json::object();
};

}  // namespace tarvona
