/*
 * Turns a readable BGRA frame into a complete PNG held in a string. All rows are filtered into one
 * buffer first, deflated in a single call, and then wrapped in chunks after the PNG signature. A
 * failure at any of these steps gives an empty string, so callers test for emptiness.
 */
#include "host/diagnostics/bgra_png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace tarvona::host {
namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    // The highest byte goes first, as PNG requires: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Length, type, data and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::uint8_t* data, std::size_t size) {
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    // The CRC starts at the type, so this position is taken after the length has been written.
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string encodeBgraPng(const BgraFrame& frame) {
    if (!frame.isReadable()) return {};
    const auto width = static_cast<std::size_t>(frame.width);
    const auto height = static_cast<std::size_t>(frame.height);
    // Each row: filter type 1 ("Sub"), then red, green and blue of every pixel,
    // each less the same channel of the pixel before (0 before the first).
    const std::size_t rowBytes = 1 + 3 * width;
    std::vector<std::uint8_t> rows(rowBytes * height);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + y * rowBytes;
        *out++ = 1;
        const std::uint8_t* in = frame.pixel(0, static_cast<int>(y));
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
            // The cast wraps modulo 256, which the decoder undoes: 10 after 250 is stored as 16,
            // and 250 + 16 wraps back to 10.
            out[0] = static_cast<std::uint8_t>(in[2] - red);
            out[1] = static_cast<std::uint8_t>(in[1] - green);
            out[2] = static_cast<std::uint8_t>(in[0] - blue);
            red = in[2];
            green = in[1];
            blue = in[0];
        }
    }
    z_stream stream{};
    // Window bits of 15 select the zlib wrapper, which IDAT data must have; a negative value would
    // give raw deflate.
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY) != Z_OK) return {};
    // With room for the worst case, one Z_FINISH call can complete the stream, so any outcome but
    // Z_STREAM_END is a failure.
    std::vector<std::uint8_t> deflated(deflateBound(&stream, static_cast<uLong>(rows.size())));
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = deflated.data();
    stream.avail_out = static_cast<uInt>(deflated.size());
    const int outcome = deflate(&stream, Z_FINISH);
    const std::size_t deflatedSize = stream.total_out;
    deflateEnd(&stream);
    if (outcome != Z_STREAM_END) return {};

    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Signature, IHDR (12 bytes of framing and 13 of data), IDAT framing, deflated data and the
    // empty IEND.
    png.reserve(8 + 25 + 12 + deflatedSize + 12);
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(frame.width >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(frame.height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per sample
    header[9] = 2;  // truecolour; compression, filter and interlace methods 0
    appendChunk(png, "IHDR", header, sizeof header);
    appendChunk(png, "IDAT", deflated.data(), deflatedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace tarvona::host
