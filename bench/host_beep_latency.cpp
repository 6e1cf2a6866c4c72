// Time from a "beep" call on the timer channel to the buzzer's first sample
// handed to the sound sink, with the stream warm. The sink pulls 10 ms blocks
// in real time, as the PulseAudio stream asks for them. Reference: a voice put
// straight into the mixer, which measures the sink's own pacing alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "bench/qt_benchmark_main.h"
#include "engine/method_channel.h"
#include "host/audio/audio_output.h"
#include "host/audio/timer_audio_bridge.h"

namespace tarvona::host {
namespace {

using Clock = std::chrono::steady_clock;

// A device that pulls one 10 ms block every 10 ms and notes when the first
// sound reaches it after being armed.
class PacedSink : public AudioSink {
public:
    static constexpr std::size_t blockFrames = outputSampleRate / 100;

    ~PacedSink() override { close(); }

    bool open(Render render, Broken, std::string&) override {
        _render = std::move(render);
        _running = true;
        _thread = std::thread([this] {
            std::vector<float> block(blockFrames * outputChannels);
            auto due = Clock::now();
            while (_running) {
                _render(block.data(), blockFrames);
                if (_armed && std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; })) {
                    _heardAt = Clock::now().time_since_epoch().count();
                    _armed = false;
                }
                due += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(due);
            }
        });
        return true;
    }
    void close() override {
        _running = false;
        if (_thread.joinable()) _thread.join();
    }

    void arm() {
        _heardAt = 0;
        _armed = true;
    }
    bool heard() const { return _heardAt.load() != 0; }
    Clock::time_point heardAt() const { return Clock::time_point(Clock::duration(_heardAt.load())); }

private:
    Render _render;
    std::atomic<bool> _running{false};
    std::atomic<bool> _armed{false};
    std::atomic<Clock::rep> _heardAt{0};
    std::thread _thread;
};

void runMainThreadUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void waitForSilence(PacedSink& sink) {
    sink.arm();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void BM_VoiceStraightIntoTheMixer(benchmark::State& state) {
    auto* sink = new PacedSink();
    AudioOutput output{std::unique_ptr<AudioSink>(sink)};
    output.ensureRunning();
    auto clip = std::make_shared<AudioClip>(AudioClip{outputSampleRate, 1, std::vector<float>(4410, 0.5f)});
    for (auto _ : state) {
        waitForSilence(*sink);
        const auto start = Clock::now();
        const auto voice = output.start(clip, 0.0, 1.0f, {});
        runMainThreadUntil([&] { return sink->heard(); });
        state.SetIterationTime(std::chrono::duration<double>(sink->heardAt() - start).count());
        output.stop(voice);
    }
}
BENCHMARK(BM_VoiceStraightIntoTheMixer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(100));

void BM_BeepCallToFirstSample(benchmark::State& state) {
    auto* sink = new PacedSink();
    AudioOutput output{std::unique_ptr<AudioSink>(sink)};
    TimerAudioBridge bridge(BinaryMessenger::instance(), output);
    MethodChannel timer("tarvona_system/timer", ChannelSide::application);
    bool prepared = false;
    timer.invokeMethod("prepare", ChannelValue::map({{"run", 1}, {"beepDuration", 0.2}}),
                       [&](MethodResponse response) { prepared = response == MethodResponse{ChannelValue(true)}; });
    runMainThreadUntil([&] { return prepared; });  // the stream is warm from here on
    double worst_ms = 0.0;
    for (auto _ : state) {
        // The buzzer of the last beep has ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(220));
        waitForSilence(*sink);
        const auto start = Clock::now();
        timer.invokeMethod("beep", ChannelValue::map({{"run", 1}}));
        runMainThreadUntil([&] { return sink->heard(); });
        const double seconds = std::chrono::duration<double>(sink->heardAt() - start).count();
        worst_ms = std::max(worst_ms, seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst_ms;
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_BeepCallToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(40));

}  // namespace
}  // namespace tarvona::host

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
