#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

// Decodes a PNG file's bytes (8 bits per channel, grey, grey with alpha, RGB
// or RGBA, not interlaced) into BGRA pixels, rows 4 * width bytes apart.
// Gives false with a reason in `error` for anything else or a damaged file.
bool decodePngToBgra(std::string_view file, std::vector<std::uint8_t>& bgra, int& width, int& height,
                     std::string& error);

}  // namespace tarvona
