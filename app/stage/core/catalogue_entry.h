#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarvona {

// index clamped into a list of size entries (size > 0).
inline std::size_t clampedCatalogueIndex(std::int64_t index, std::size_t size) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, std::int64_t(size) - 1));
}

// The entry of a constant catalogue at index clamped into it: indexes into the
// catalogues are clamped at use, never rejected.
template <typename T, std::size_t N>
const T& catalogueEntry(const std::array<T, N>& catalogue, std::int64_t index) {
    static_assert(N > 0);
    return catalogue[clampedCatalogueIndex(index, N)];
}

// The same for the home's growable lists (backgrounds, target types, stages),
// which start with the built-in entries and are therefore never empty; an empty
// list is a programming error and throws std::logic_error.
template <typename T>
const T& catalogueEntry(const std::vector<T>& list, std::int64_t index) {
    if (list.empty()) throw std::logic_error("catalogue list is empty");
    return list[clampedCatalogueIndex(index, list.size())];
}

}  // namespace tarvona
