#include "app/calibration/core/projection_colour_filter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvona {

const ColourMatrix& ProjectionColourFilter::strength0() {
    static const ColourMatrix m{0.2, 0.18, 0.08, 0, 0, 0.38, 0.82, 0.12, 0, 0, 0.1, 0.12, 0.82, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

const ColourMatrix& ProjectionColourFilter::strengthHalf() {
    static const ColourMatrix m{0.08, 0.1, 0.02, 0, 0, 0.24, 0.57, 0.14, 0, 0, 0.2, 0.32, 0.38, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

const ColourMatrix& ProjectionColourFilter::strength1() {
    static const ColourMatrix m{0.04, 0.06, 0.01, 0, 0, 0.16, 0.42, 0.12, 0, 0, 0.27, 0.38, 0.3, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

ColourMatrix ProjectionColourFilter::matrixForStrength(double strength) {
    // NaN counts as 0, the weakest filter.
    const double s = std::isnan(strength) ? 0.0 : std::clamp(strength, 0.0, 1.0);
    const bool lowerHalf = s <= 0.5;
    const ColourMatrix& from = lowerHalf ? strength0() : strengthHalf();
    const ColourMatrix& to = lowerHalf ? strengthHalf() : strength1();
    const double t = lowerHalf ? 2 * s : 2 * (s - 0.5);
    ColourMatrix result{};
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = from[i] + (to[i] - from[i]) * t;
    return result;
}

void ProjectionColourFilter::setStrength(double strength) {
    if (strength == _strength) return;
    _strength = strength;
    const ColourMatrix m = matrixForStrength(strength);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double weight = std::clamp(m[row * 5 + column], 0.0, 65535.0 / 65536.0);
            _weights[row * 3 + column] = static_cast<std::uint16_t>(std::lround(weight * 65536));
        }
    }
}

namespace {

// The filter's arithmetic, shared by the vector loop and the scalar pixels: each
// colour level c is taken as c · 256, multiplied by a weight in 1 / 65536 keeping
// the upper 16 bits, summed with saturation at 65535, rounded to 0..255 and
// capped at alpha. Both paths give the same bits.
inline std::uint32_t weighted(std::uint32_t level, std::uint16_t weight) { return ((level << 8) * weight) >> 16; }

inline std::uint32_t channel(std::uint32_t r, std::uint32_t g, std::uint32_t b, const std::uint16_t* w,
                             std::uint32_t alpha) {
    std::uint32_t sum = std::min<std::uint32_t>(weighted(r, w[0]) + weighted(g, w[1]), 0xFFFF);
    sum = std::min<std::uint32_t>(sum + weighted(b, w[2]), 0xFFFF);
    return std::min(std::min<std::uint32_t>(sum + 128, 0xFFFF) >> 8, alpha);
}

#if defined(__SSE2__)
// One output channel of eight pixels: 16-bit lanes of 0..255, capped at alpha.
inline __m128i channel8(__m128i r, __m128i g, __m128i b, const __m128i* w, __m128i alpha) {
    __m128i sum = _mm_adds_epu16(_mm_mulhi_epu16(r, w[0]), _mm_mulhi_epu16(g, w[1]));
    sum = _mm_adds_epu16(sum, _mm_mulhi_epu16(b, w[2]));
    sum = _mm_srli_epi16(_mm_adds_epu16(sum, _mm_set1_epi16(128)), 8);
    return _mm_min_epi16(sum, alpha);
}
#endif

}  // namespace

void ProjectionColourFilter::apply(const std::uint32_t* source, std::uint32_t* target, std::size_t count) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i w[9];
    for (int k = 0; k < 9; ++k) w[k] = _mm_set1_epi16(static_cast<short>(_weights[k]));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        // Bytes B G R A of eight pixels regrouped by channel.
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 4));
        const __m128i t0 = _mm_unpacklo_epi8(p0, p1), t1 = _mm_unpackhi_epi8(p0, p1);
        const __m128i u0 = _mm_unpacklo_epi8(t0, t1), u1 = _mm_unpackhi_epi8(t0, t1);
        const __m128i blueGreen = _mm_unpacklo_epi8(u0, u1), redAlpha = _mm_unpackhi_epi8(u0, u1);
        // Levels times 256 (the level in the upper byte), alpha as it is.
        const __m128i b = _mm_unpacklo_epi8(zero, blueGreen), g = _mm_unpackhi_epi8(zero, blueGreen);
        const __m128i r = _mm_unpacklo_epi8(zero, redAlpha), a = _mm_unpackhi_epi8(redAlpha, zero);
        const __m128i outB = channel8(r, g, b, w + 6, a);
        const __m128i outG = channel8(r, g, b, w + 3, a);
        const __m128i outR = channel8(r, g, b, w, a);
        // Back to B G R A per pixel.
        const __m128i bg = _mm_packus_epi16(outB, outG), ra = _mm_packus_epi16(outR, a);
        const __m128i br = _mm_unpacklo_epi8(bg, ra), ga = _mm_unpackhi_epi8(bg, ra);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_unpacklo_epi8(br, ga));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i + 4), _mm_unpackhi_epi8(br, ga));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = source[i];
        const std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        target[i] = (a << 24) | (channel(r, g, b, &_weights[0], a) << 16) | (channel(r, g, b, &_weights[3], a) << 8) |
                    channel(r, g, b, &_weights[6], a);
    }
}

}  // namespace tarvona
