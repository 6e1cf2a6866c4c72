#pragma once

#include <cstdint>

namespace tarvona {

// Blurs an 8-bit alpha picture in place by a Gaussian of sigmaX across and sigmaY
// down (in pixels), approximated by three box blurs in each direction. Pixels
// beyond the edges count as transparent, so the picture needs a transparent
// border of about 3 sigma for the blur not to be cut. A sigma under 0.5 leaves
// that direction as it is. Thread safe for distinct pictures.
void blurAlpha(std::uint8_t* alpha, int width, int height, int stride, double sigmaX, double sigmaY);

}  // namespace tarvona
