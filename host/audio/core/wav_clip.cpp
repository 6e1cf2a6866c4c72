/*
 * Serialises 16-bit samples into a complete WAV file in memory, header first, by appending fields
 * byte by byte.
 */
#include "host/audio/core/wav_clip.h"

#include <cstring>

namespace tarvona::host {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + std::strlen(tag)); }

}  // namespace

std::vector<std::uint8_t> wavClip(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 3 samples make 6 data bytes, a size of 42
    // and a file of 50.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Length of the format fields that follow, up to the bits per sample.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, wavClipSampleRate);
    // Bytes per second, then bytes per frame and bits per sample; all three follow from 16-bit
    // mono.
    put32(out, 2 * wavClipSampleRate);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace tarvona::host
