#pragma once

#include <cstdint>
#include <random>

namespace tarvona {

// A seeded generator with the project's own conversions, so that a seed gives
// the same sequence with every standard library.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : _engine(seed) {}

    // A seed from the system's entropy, for generators that need no repeatable run.
    static std::uint64_t entropySeed() {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }

    std::uint64_t nextBits() { return _engine(); }

    // Uniform in [0, 1) from the top 53 bits.
    double nextDouble() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint64_t nextBelow(std::uint64_t bound) {
        if (bound == 0) return 0;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t bits;
        do {
            bits = _engine();
        } while (bits >= limit);
        return bits % bound;
    }

    // Uniform in [low, high] inclusive; low when high < low.
    std::int64_t nextInRange(std::int64_t low, std::int64_t high) {
        if (high <= low) return low;
        const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
        if (span == UINT64_MAX) return static_cast<std::int64_t>(_engine());
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + nextBelow(span + 1));
    }

    bool nextBool() { return (_engine() >> 63) != 0; }

private:
    std::mt19937_64 _engine;
};

}  // namespace tarvona
