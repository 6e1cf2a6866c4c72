/*
 * Reads a PNG held in memory chunk by chunk, joins its compressed data, inflates it with zlib in
 * one call, undoes the row filters in place and rewrites the samples as BGRA. The header chunk
 * sets the sizes that the later buffers are built from, so its limits are checked before anything
 * is allocated from them. The caller's pixels stay untouched until the whole image has been
 * inflated and unfiltered, but width and height may already have changed when the decode fails.
 */
#include "tools/laser_replay/png_frame.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace tarvona {

namespace {

// Each byte is widened before its shift, as a plain int would overflow for a first byte of 0x80 or
// more. The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. Ties go to
// a, then b, an order the format fixes. With 10, 20 and 12 the estimate is 18, the distances are
// 8, 2 and 6, and the result is 20.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; rows are 1 filter byte + rowBytes.
bool unfilter(std::vector<unsigned char>& data, std::size_t rowBytes, int height, int bytesPerPixel) {
    // The first row has no row above it and predicts from zeros.
    const std::vector<unsigned char> zeros(rowBytes, 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &data[static_cast<std::size_t>(y) * (rowBytes + 1)];
        const unsigned char filter = row[0];
        unsigned char* current = row + 1;
        // Points at the row above without its filter byte. Rows must run from top to bottom,
        // because the predictors need that row already restored.
        const unsigned char* above = y > 0 ? current - (rowBytes + 1) : zeros.data();
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The left neighbour is the same channel one pixel back, already restored by this
            // loop; the first pixel of a row has none and takes 0.
            const int left = i >= static_cast<std::size_t>(bytesPerPixel) ? current[i - bytesPerPixel] : 0;
            const int up = above[i];
            const int upLeft = i >= static_cast<std::size_t>(bytesPerPixel) ? above[i - bytesPerPixel] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = left; break;
                case 2: predictor = up; break;
                case 3: predictor = (left + up) / 2; break;
                case 4: predictor = paeth(left, up, upLeft); break;
                default: return false;
            }
            // The sum wraps at 256 as the filters require: 200 + 100 gives 44.
            current[i] = static_cast<unsigned char>(current[i] + predictor);
        }
    }
    return true;
}

}  // namespace

bool decodePngToBgra(std::string_view file, std::vector<std::uint8_t>& bgra, int& width, int& height,
                     std::string& error) {
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 8 || std::memcmp(bytes, signature.data(), 8) != 0) {
        error = "to nie jest plik PNG";
        return false;
    }
    int depth = 0;
    int colourType = -1;
    int interlace = 0;
    width = height = 0;
    std::vector<unsigned char> compressed;
    std::size_t at = 8;
    bool ended = false;
    while (!ended) {
        // The offset never passes the end of the file, so this subtraction cannot wrap. Twelve
        // bytes are the smallest chunk: length, type and checksum, 4 each.
        if (file.size() - at < 12) {
            error = "plik PNG jest ucięty";
            return false;
        }
        const std::uint32_t length = bigEndian(bytes + at);
        // Compares with what is left rather than adding to the length, so a huge length cannot
        // overflow the test.
        if (length > file.size() - at - 12) {
            error = "plik PNG jest ucięty";
            return false;
        }
        const std::string_view type(file.data() + at + 4, 4);
        const unsigned char* body = bytes + at + 8;
        if (type == "IHDR" && length >= 13) {
            const std::uint32_t w = bigEndian(body);
            const std::uint32_t h = bigEndian(body + 4);
            // The product is taken in 64 bits, so large sides cannot wrap under the limit; 3000 x
            // 3000 just passes. The limit also keeps both sides within int.
            if (w < 1 || h < 1 || static_cast<unsigned long long>(w) * h > 9'000'000ULL) {
                error = "nieobsługiwany rozmiar obrazu";
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            depth = body[8];
            colourType = body[9];
            interlace = body[12];
        } else if (type == "IDAT") {
            // The chunks are pieces of a single zlib stream, cut at arbitrary bytes, so they are
            // joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    int channels = 0;
    switch (colourType) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: break;
    }
    // A width of 0 here means that no usable header chunk was found; 0 channels means a palette or
    // an unknown colour type.
    if (width == 0 || depth != 8 || channels == 0 || interlace != 0) {
        error = "nieobsługiwany rodzaj PNG (tylko 8 bitów na kanał, bez przeplotu, bez palety)";
        return false;
    }

    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::vector<unsigned char> raw((rowBytes + 1) * static_cast<std::size_t>(height));
    uLongf rawLength = raw.size();
    // The buffer has exactly the expected size, so both too much and too little data fail. The
    // filters are undone last, once the length is known to match.
    if (uncompress(raw.data(), &rawLength, compressed.data(), compressed.size()) != Z_OK || rawLength != raw.size() ||
        !unfilter(raw, rowBytes, height, channels)) {
        error = "uszkodzone dane obrazu PNG";
        return false;
    }

    bgra.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = &raw[static_cast<std::size_t>(y) * (rowBytes + 1) + 1];
        std::uint8_t* target = &bgra[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, source += channels, target += 4) {
            const bool colour = channels >= 3;
            const std::uint8_t red = source[0];
            const std::uint8_t green = colour ? source[1] : source[0];
            const std::uint8_t blue = colour ? source[2] : source[0];
            target[0] = blue;
            target[1] = green;
            target[2] = red;
            // Alpha is the fourth byte of RGBA and the second of grey with alpha; other pictures
            // become opaque.
            target[3] = channels == 4 ? source[3] : channels == 2 ? source[1] : 255;
        }
    }
    return true;
}

}  // namespace tarvona
