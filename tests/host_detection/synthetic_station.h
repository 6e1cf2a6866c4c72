#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/native_screen_mapping.h"
#include "host/detection/core/station_vision.h"

namespace tarvona::testing {

// A colour on the shown picture, 0..255 per primary.
using ShownColour = std::array<double, 3>;

// A camera that looks straight at the picture (identity mapping) and sees a
// shown colour through a linear response with a little crosstalk, a black
// level and a deterministic noise of one level; it sees the picture `delay`
// seconds late. The station's clock is `now`.
class SyntheticStation {
public:
    static constexpr int width = 256;
    static constexpr int height = 192;
    static constexpr double delay = 0.09;
    static constexpr double frameInterval = 1.0 / 30;

    SyntheticStation() : station([this] { return now; }) {}

    static NativeScreenMapping identity() {
        const double h[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        return *NativeScreenMapping::make(h, 0, static_cast<double>(width) / height);
    }

    // The camera's red, green and blue for a shown colour, without noise.
    static std::array<double, 3> response(const ShownColour& c) {
        return {18 + 0.75 * c[0] + 0.05 * c[1], 16 + 0.04 * c[0] + 0.7 * c[1] + 0.03 * c[2],
                20 + 0.03 * c[1] + 0.72 * c[2]};
    }

    // A camera frame of a picture given per picture point (u, v); `extra` may
    // paint over the camera pixels afterwards.
    BgraFrame capture(const std::function<ShownColour(double u, double v)>& picture,
                      const std::function<void(std::vector<std::uint8_t>&)>& extra = {}) {
        _bytes.resize(static_cast<std::size_t>(width) * height * 4);
        _frameNumber += 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto seen = response(picture((x + 0.5) / width, (y + 0.5) / height));
                std::uint8_t* p = &_bytes[(static_cast<std::size_t>(y) * width + x) * 4];
                const unsigned hash = (static_cast<unsigned>(x) * 73856093U) ^ (static_cast<unsigned>(y) * 19349663U) ^
                                      (static_cast<unsigned>(_frameNumber) * 83492791U);
                for (int c = 0; c < 3; ++c) {
                    const double noisy = seen[c] + static_cast<double>((hash >> (4 * c)) % 3) - 1;
                    p[2 - c] = static_cast<std::uint8_t>(std::clamp(noisy, 0.0, 255.0));
                }
                p[3] = 255;
            }
        }
        if (extra) extra(_bytes);
        return BgraFrame{_bytes.data(), _bytes.size(), width, height, 4 * width};
    }

    // The colour the caller shows for a tuning phase at brightness b.
    static ShownColour phaseColour(const std::string& name, double b) {
        const double top = b * 255;
        if (name == "black") return {0, 0, 0};
        if (name == "gray25") return {0.25 * top, 0.25 * top, 0.25 * top};
        if (name == "gray50" || name == "checkGray") return {0.5 * top, 0.5 * top, 0.5 * top};
        if (name == "gray75") return {0.75 * top, 0.75 * top, 0.75 * top};
        if (name == "red") return {top, 0, 0};
        if (name == "green") return {0, top, 0};
        if (name == "blue") return {0, 0, top};
        return {top, top, top};
    }

    // Shows one phase and feeds camera frames until the pattern completes: its
    // result map, or nothing after 10 s of frames.
    std::optional<Json> measurePhase(const std::string& id, const std::string& name, double brightness) {
        const ShownColour colour = phaseColour(name, brightness);
        const double renderedAt = now;
        if (station.startPattern(id, name, {colour[0] / 255, colour[1] / 255, colour[2] / 255}, renderedAt,
                                 brightness))
            return std::nullopt;
        for (int k = 1; k < 300; ++k) {
            now = renderedAt + k * frameInterval;
            const ShownColour seen = now >= renderedAt + delay ? colour : _shown;
            if (auto result = station.measure(capture([&](double, double) { return seen; }), now)) {
                _shown = colour;
                return result;
            }
        }
        return std::nullopt;
    }

    // Begins a tuning, measures the ten phases in their order and finishes.
    Json tune(double brightness = 1) {
        const auto id = station.begin(identity(), width, height, brightness);
        if (!id) return Json{{"ok", false}, {"status", "begin refused"}};
        for (std::string_view name : StationVision::phaseNames) {
            if (!measurePhase(*id, std::string(name), brightness)) return Json{{"ok", false}, {"status", name}};
        }
        return station.finish(*id);
    }

    double now = 1'700'000'000;
    StationVision station;

private:
    std::vector<std::uint8_t> _bytes;
    ShownColour _shown{0, 0, 0};
    int _frameNumber = 0;
};

}  // namespace tarvona::testing
