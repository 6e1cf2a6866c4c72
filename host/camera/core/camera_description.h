#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvona::host {

// The camera a frame came from, or the one a screen mapping was made for:
// {"deviceId", "width", "height"}, each possibly absent.
struct CameraDescription {
    std::optional<std::string> deviceId;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;

    // Two absent values are equal, an absent and a present one differ.
    bool operator==(const CameraDescription&) const = default;
};

}  // namespace tarvona::host
