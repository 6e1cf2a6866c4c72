/*
 * Feeds sound bytes held in memory to decodeSound and checks the clip or the error that comes
 * back. The bytes come from wavClip for plain mono WAV, or from libsndfile by way of a file for
 * other rates, channel counts and formats. The inputs are computed sine tones, so the expected
 * length, sample values and pitch follow from the arguments.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "host/audio/core/wav_clip.h"
#include "host/audio/sound_decoder.h"

namespace tarvona::host {
namespace {

// count is the total over all channels; a stereo caller passes twice the number of frames. The
// peak of 16000 is about half of full scale, which leaves room before clipping.
std::vector<std::int16_t> sine(double frequency_hz, std::size_t count, int rate = wavClipSampleRate) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * frequency_hz * i / rate));
    }
    return samples;
}

// Encodes samples with libsndfile into a file of the given format and gives its bytes.
std::vector<std::uint8_t> encoded(const std::vector<std::int16_t>& samples, int format, int rate, int channels) {
    // The name is fixed, so each call replaces the file of the one before.
    const auto path = std::filesystem::current_path() / "encoded.sound";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // Opening fails when libsndfile was built without the format, as can happen with MP3; the
    // caller sees empty bytes.
    if (!file) return {};
    // This call counts single samples, not frames: 4800 stereo frames are 9600 items.
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing flushes the data and completes the header, so it has to come before the file is read
    // back.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundDecoder, WavInMemoryDecodesSampleForSample) {
    const auto samples = sine(440.0, 1000);
    const DecodedSound decoded = decodeSound(wavClip(samples));
    ASSERT_TRUE(decoded.clip) << decoded.error;
    EXPECT_EQ(decoded.clip->sampleRate, 44100);
    EXPECT_EQ(decoded.clip->channels, 1);
    ASSERT_EQ(decoded.clip->frames(), 1000u);
    // A 16-bit sample maps to sample / 32768, so 16000 becomes 0.48828125.
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_FLOAT_EQ(decoded.clip->samples[i], samples[i] / 32768.0f);
}

TEST(SoundDecoder, StereoWavKeepsItsRateAndChannels) {
    const auto bytes = encoded(sine(300.0, 2 * 4800, 48000), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2);
    const DecodedSound decoded = decodeSound(bytes);
    ASSERT_TRUE(decoded.clip) << decoded.error;
    EXPECT_EQ(decoded.clip->sampleRate, 48000);
    EXPECT_EQ(decoded.clip->channels, 2);
    EXPECT_EQ(decoded.clip->frames(), 4800u);
}

TEST(SoundDecoder, Mp3InMemoryDecodesToItsLengthAndPitch) {
    const auto bytes = encoded(sine(1000.0, 22050, 22050), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1);
    ASSERT_FALSE(bytes.empty()) << "libsndfile cannot write MP3 here";
    const DecodedSound decoded = decodeSound(bytes);
    ASSERT_TRUE(decoded.clip) << decoded.error;
    EXPECT_EQ(decoded.clip->sampleRate, 22050);
    // The encoder adds padding; the decoded sound lasts about one second.
    EXPECT_NEAR(decoded.clip->duration_s(), 1.0, 0.1);
    int crossings = 0;
    const auto& s = decoded.clip->samples;
    // The window holds 11025 steps, half a second at 22050 Hz, and begins at 5000 to stay clear of
    // padding at the start. A 1000 Hz tone gives about 1000 crossings in it.
    for (std::size_t i = 5000; i < 16025; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings / 0.5, 2000.0, 40.0);  // a 1000 Hz tone crosses zero 2000 times a second
}

TEST(SoundDecoder, DataThatIsNotSoundIsRefusedWithTheDecodersDescription) {
    const std::vector<std::uint8_t> garbage(600, 0x5A);
    // Three kinds of bad input: bytes without a known header, no bytes, and a WAV tag with nothing
    // after it.
    for (const auto& bytes : {garbage, std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}}) {
        const DecodedSound decoded = decodeSound(bytes);
        EXPECT_FALSE(decoded.clip);
        EXPECT_FALSE(decoded.error.empty());
    }
}

// The limit is inclusive: 50000 samples pass a limit of 50000 and fail one of 49999.
TEST(SoundDecoder, SoundLongerThanTheLimitIsRefused) {
    const auto bytes = wavClip(sine(440.0, 50000));
    EXPECT_TRUE(decodeSound(bytes, 50000).clip);
    const DecodedSound decoded = decodeSound(bytes, 49999);
    EXPECT_FALSE(decoded.clip);
    EXPECT_EQ(decoded.error, "Nagranie jest dłuższe niż 10 minut");
    EXPECT_EQ(maximumDecodedSamples, 10u * 60 * 48000 * 2);
}

}  // namespace
}  // namespace tarvona::host
