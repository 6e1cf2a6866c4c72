#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::fuzzing {

// Reads a fuzz input as a stream of small values; past the end every value is 0
// and every run of bytes empty, so a target never reads outside the input.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool empty() const { return _position >= _size; }

    std::uint8_t byte() { return empty() ? 0 : _data[_position++]; }

    template <typename T>
    T value() {
        T result{};
        const std::size_t n = std::min(sizeof(T), _size - std::min(_position, _size));
        std::memcpy(&result, _data + _position, n);
        _position += n;
        return result;
    }

    // Up to count bytes.
    std::string_view text(std::size_t count) {
        const std::size_t n = std::min(count, _size - std::min(_position, _size));
        const std::string_view out(reinterpret_cast<const char*>(_data + _position), n);
        _position += n;
        return out;
    }

    // Everything not read yet.
    std::string_view rest() { return text(_size); }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _position = 0;
};

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tarvona::fuzzing
