#pragma once

namespace tarvona {

// One detected laser spot, returned by both detectors and carried by "laserHit".
struct LaserSpot {
    double x = 0;  // centre, 0..1 of the frame width, from the left
    double y = 0;  // centre, 0..1 of the frame height, from the top
    int area = 0;  // pixels in the spot's component
    int r = 0;     // mean colour of the component's pixels, 0..255
    int g = 0;
    int b = 0;

    bool operator==(const LaserSpot&) const = default;
};

}  // namespace tarvona
