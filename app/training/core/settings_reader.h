#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// A game's settings map broke a rule of its reader; what() is the Polish text
// the reader gives for that rule.
class GameSettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the values of a game's settings map one key at a time, each checked
// against its rule. The first value that breaks its rule (missing, of another
// JSON type, not finite, out of its inclusive range, not one of the allowed
// texts) throws GameSettingsFormatError with the reader's message. A value that
// is not a map fails at construction.
class SettingsReader {
public:
    SettingsReader(const Json& map, std::string message);

    // A number of either JSON kind, finite, within minimum..maximum.
    double number(std::string_view key, double minimum, double maximum) const;
    // A number written without a fraction (5, not 5.0) within minimum..maximum.
    std::int64_t integer(std::string_view key, std::int64_t minimum, std::int64_t maximum) const;
    bool boolean(std::string_view key) const;
    // A text equal to one of names; its index in names.
    template <std::size_t N>
    std::size_t oneOf(std::string_view key, const std::array<std::string_view, N>& names) const {
        const Json& value = at(key);
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == text) return i;
            }
        }
        fail();
    }
    // The value of key; fails when the map has no such key.
    const Json& at(std::string_view key) const;
    // Fails unless condition holds.
    void require(bool condition) const;
    [[noreturn]] void fail() const;

    const std::string& message() const { return _message; }

private:
    const Json& _map;
    std::string _message;
};

}  // namespace tarvona
