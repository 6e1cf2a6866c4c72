#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvona {

// A 5 × 4 colour matrix, row-major: the rows give the output red, green, blue and
// alpha, the columns weigh the input red, green, blue and alpha and add an offset.
using ColourMatrix = std::array<double, 20>;

// The colour filter of the projected training scene: the higher the laser-filter
// strength, the less red the scene shows, so that it does not look like a laser
// spot to the camera.
class ProjectionColourFilter {
public:
    static const ColourMatrix& strength0();
    static const ColourMatrix& strengthHalf();
    static const ColourMatrix& strength1();

    // The matrix for strength (clamped to 0..1), interpolated between the three
    // constant matrices: 0..0.5 between strength0 and strengthHalf, 0.5..1 between
    // strengthHalf and strength1.
    static ColourMatrix matrixForStrength(double strength);

    explicit ProjectionColourFilter(double strength = 0.5) { setStrength(strength); }

    // Recomputes the integer weights only when the strength changes.
    void setStrength(double strength);
    double strength() const { return _strength; }

    // Filters count premultiplied 0xAARRGGBB pixels from source into target (which
    // may be the same buffer). Alpha is kept and each colour is rounded and capped
    // at alpha, as the filter's matrices keep alpha and add no offset.
    void apply(const std::uint32_t* source, std::uint32_t* target, std::size_t count) const;

private:
    double _strength = -1;
    // Colour rows red, green, blue; columns red, green, blue; in 1 / 65536.
    std::array<std::uint16_t, 9> _weights{};
};

}  // namespace tarvona
