/*
 * Decodes a sound file held in memory into float samples through libsndfile. The library reads the
 * bytes through a set of callbacks that act on one shared offset, as if they were a file. Decoding
 * checks the format, then reads block by block up to a sample limit; a refusal returns no clip but
 * an error text.
 */
#include "host/audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tarvona::host {

namespace {

// A read-only file over bytes in memory, for libsndfile's virtual I/O.
struct MemoryFile {
    // Only a reference: the bytes must outlive the decoding.
    const std::vector<std::uint8_t>& data;
    sf_count_t offset = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->data.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->data.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = file->offset;
    if (whence == SEEK_END) base = size;
    const sf_count_t target = base + offset;
    // A target outside the data is refused and the offset stays; the end itself is allowed.
    if (target < 0 || target > size) return -1;
    file->offset = target;
    return target;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->data.size());
    // Cuts the request to what is left: at offset 90 of 100 bytes, a request for 32 copies 10 and
    // the next gives 0, the end of the file.
    const sf_count_t available = std::clamp<sf_count_t>(size - file->offset, 0, std::max<sf_count_t>(count, 0));
    if (available > 0) std::memcpy(destination, file->data.data() + file->offset, static_cast<std::size_t>(available));
    file->offset += available;
    return available;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->offset; }

// The text names ten minutes while the limit comes from the caller as maximumSamples, so the two
// must be kept in step.
constexpr const char* tooLong = "Nagranie jest dłuższe niż 10 minut";

DecodedSound refused(std::string error) { return DecodedSound{nullptr, std::move(error)}; }

}  // namespace

DecodedSound decodeSound(const std::vector<std::uint8_t>& data, std::size_t maximumSamples) {
    MemoryFile file{data};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) return refused(sf_strerror(nullptr));
    // Closes the decoder on every return below. Declared after file and io, it is destroyed before
    // them, so sf_close can still use both.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sound, sf_close);
    // These bounds also keep a block small: at most 8192 x 64 = 524288 samples.
    if (info.channels < 1 || info.channels > 64 || info.samplerate < 1 || info.samplerate > 768000) {
        return refused("Nieobsługiwany format dźwięku");
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    // The frame count in the header is only an estimate for compressed files:
    // read blocks until the decoder gives nothing more.
    constexpr sf_count_t blockFrames = 8192;
    const auto blockSamples = static_cast<std::size_t>(blockFrames * info.channels);
    for (;;) {
        const std::size_t used = clip->samples.size();
        // The limit counts samples over all channels, so stereo uses two per frame. Checking
        // before each block keeps the excess within one block.
        if (used > maximumSamples) return refused(tooLong);
        clip->samples.resize(used + blockSamples);
        const sf_count_t read = sf_readf_float(sound, clip->samples.data() + used, blockFrames);
        // Drops the unread part of the block: 3000 stereo frames read keep 6000 of its 16384
        // samples.
        clip->samples.resize(used + static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
        if (read <= 0) break;
    }
    if (clip->samples.size() > maximumSamples) return refused(tooLong);
    // A read of nothing means the end or an error; only this query tells them apart, and a damaged
    // file is refused whole.
    if (sf_error(sound) != SF_ERR_NO_ERROR) return refused(sf_strerror(sound));
    clip->samples.shrink_to_fit();
    return DecodedSound{std::move(clip), {}};
}

}  // namespace tarvona::host
