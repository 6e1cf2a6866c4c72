#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvona {

// Enumerations stored by value name: names lists the value names in declaration
// order, so that a value's name is names[value].

template <typename Enum, std::size_t N>
std::string_view enumName(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

// The value whose name equals text exactly; nothing when none does.
template <typename Enum, std::size_t N>
std::optional<Enum> enumFromName(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace tarvona
