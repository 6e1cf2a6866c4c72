#include "host/audio/core/system_sound_clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/checked_convert.h"
#include "engine/core/seeded_random.h"
#include "host/audio/core/wav_clip.h"

namespace tarvona::host {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Renders duration_s of sound(t) and scales the loudest sample to peak.
std::vector<std::int16_t> render(double duration_s, double peak, const std::function<double(double t)>& sound) {
    const auto count = static_cast<std::size_t>(duration_s * wavClipSampleRate);
    std::vector<double> levels(count);
    double loudest = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        levels[i] = sound(static_cast<double>(i) / wavClipSampleRate);
        loudest = std::max(loudest, std::abs(levels[i]));
    }
    const double scale = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<std::int16_t> samples;
    samples.reserve(count);
    for (double level : levels) samples.push_back(clampTruncate<std::int16_t>(level * scale * 32767.0));
    return samples;
}

// A linear rise over attack_s, so that no clip starts with a click.
double attack(double t, double attack_s) { return std::min(t / attack_s, 1.0); }

// Low-passed noise: a one-pole filter over seeded white noise.
class SoftNoise {
public:
    SoftNoise(std::uint64_t seed, double smoothing) : _random(seed), _smoothing(smoothing) {}
    double next() {
        _state += (1.0 - _smoothing) * (2.0 * _random.nextDouble() - 1.0 - _state);
        return _state;
    }

private:
    SeededRandom _random;
    double _smoothing;
    double _state = 0.0;
};

// Paper hit: a short dull slap, a falling 600->180 Hz knock over a brief burst of soft noise.
std::vector<std::int16_t> pop() {
    SoftNoise noise(11, 0.55);
    double phase = 0.0;
    return render(0.09, 0.8, [&](double t) {
        const double frequency = 180.0 + 420.0 * std::exp(-t / 0.012);
        phase += twoPi * frequency / wavClipSampleRate;
        const double knock = std::sin(phase) * std::exp(-t / 0.018);
        const double slap = noise.next() * std::exp(-t / 0.005);
        return attack(t, 0.0008) * (0.8 * knock + 0.9 * slap);
    });
}

// Steel hit: a struck plate, inharmonic partials of a free bar that ring and fade.
std::vector<std::int16_t> glass() {
    struct Partial {
        double ratio, amplitude, decay_s;
    };
    static constexpr Partial partials[] = {
        {1.0, 1.0, 0.9}, {2.756, 0.55, 0.5}, {5.404, 0.3, 0.28}, {8.933, 0.16, 0.16}};
    constexpr double fundamental_hz = 1046.5;
    SoftNoise noise(23, 0.2);
    return render(1.4, 0.75, [&](double t) {
        double ring = 0.0;
        for (const Partial& p : partials) ring += p.amplitude * std::sin(twoPi * fundamental_hz * p.ratio * t) * std::exp(-t / p.decay_s);
        const double strike = noise.next() * std::exp(-t / 0.002);
        return attack(t, 0.0005) * (ring + 0.6 * strike);
    });
}

// Miss: a dull low thud that sags in pitch.
std::vector<std::int16_t> funk() {
    SoftNoise noise(37, 0.93);
    double phase = 0.0;
    return render(0.32, 0.8, [&](double t) {
        const double frequency = 95.0 + 60.0 * std::exp(-t / 0.06);
        phase += twoPi * frequency / wavClipSampleRate;
        const double body = (std::sin(phase) + 0.35 * std::sin(2.0 * phase)) * std::exp(-t / 0.08);
        const double thud = noise.next() * std::exp(-t / 0.03);
        return attack(t, 0.004) * (body + 2.0 * thud);
    });
}

// End of the run: a low horn, odd harmonics of 98 Hz held and then released.
std::vector<std::int16_t> basso() {
    constexpr double fundamental_hz = 98.0;
    constexpr double hold_s = 0.35;
    return render(0.8, 0.8, [](double t) {
        double horn = 0.0;
        for (int harmonic = 1; harmonic <= 9; harmonic += 2)
            horn += std::sin(twoPi * fundamental_hz * harmonic * t) / harmonic;
        const double release = t < hold_s ? 1.0 : std::exp(-(t - hold_s) / 0.12);
        return attack(t, 0.012) * release * horn;
    });
}

// Neutral signal: a clear bell-like ping.
std::vector<std::int16_t> ping() {
    constexpr double frequency_hz = 1174.66;
    return render(0.7, 0.7, [](double t) {
        const double tone = std::sin(twoPi * frequency_hz * t) + 0.22 * std::sin(twoPi * 2.0 * frequency_hz * t) * std::exp(-t / 0.08) +
                            0.08 * std::sin(twoPi * 3.01 * frequency_hz * t) * std::exp(-t / 0.05);
        return attack(t, 0.002) * tone * std::exp(-t / 0.17);
    });
}

}  // namespace

std::string systemSoundName(SystemSound sound) {
    switch (sound) {
        case SystemSound::pop: return "Pop";
        case SystemSound::glass: return "Glass";
        case SystemSound::funk: return "Funk";
        case SystemSound::basso: return "Basso";
        case SystemSound::ping: return "Ping";
    }
    return "Ping";
}

SystemSound systemSoundForTraining(std::string_view sound) {
    if (sound == "paperHit") return SystemSound::pop;
    if (sound == "steelHit") return SystemSound::glass;
    if (sound == "miss") return SystemSound::funk;
    if (sound == "end") return SystemSound::basso;
    return SystemSound::ping;
}

std::vector<std::int16_t> systemSoundSamples(SystemSound sound) {
    switch (sound) {
        case SystemSound::pop: return pop();
        case SystemSound::glass: return glass();
        case SystemSound::funk: return funk();
        case SystemSound::basso: return basso();
        case SystemSound::ping: return ping();
    }
    return ping();
}

}  // namespace tarvona::host
