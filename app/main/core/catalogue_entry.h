#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvona {

// The entry of a constant catalogue at index clamped into it: indexes into the
// catalogues are clamped at use, never rejected.
template <typename T, std::size_t N>
const T& catalogueEntry(const std::array<T, N>& catalogue, std::int64_t index) {
    static_assert(N > 0);
    return catalogue[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, std::int64_t(N) - 1))];
}

}  // namespace tarvona
