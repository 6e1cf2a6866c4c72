#pragma once

#include <cstdint>
#include <optional>

namespace tarvona::host {

// The main window's frame in screen coordinates (points) and the identity of
// the screen it is on (the "id" that "listDisplays" gives), when known.
struct WindowPlacement {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::optional<std::int64_t> screen;
};

// Whether the window changed since a mapping was made: any coordinate of its
// frame moved by more than half a point, or both screens are known and differ.
bool windowChanged(const WindowPlacement& mapped, const WindowPlacement& current);

}  // namespace tarvona::host
