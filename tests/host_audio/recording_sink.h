#pragma once

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "host/audio/audio_output.h"
#include "host/audio/audio_sink.h"
#include "host/audio/core/audio_clip.h"
#include "tests/support/test_support.h"

namespace tarvona::host::testing {

// A sound output that plays nothing: the test pulls the mix as a device would
// and looks at what would have been heard.
class RecordingSink : public AudioSink {
public:
    bool open(Render render, Broken broken, std::string& reason) override {
        if (!available) {
            reason = "no sound server";
            return false;
        }
        _render = std::move(render);
        _broken = std::move(broken);
        ++opened;
        return true;
    }
    void close() override {
        _render = {};
        _broken = {};
    }

    bool isOpen() const { return static_cast<bool>(_render); }

    // Pulls frames stereo frames of the mix (silence while closed) and keeps them.
    std::vector<float> pull(std::size_t frames) {
        std::vector<float> out(frames * outputChannels, 0.0f);
        if (_render) _render(out.data(), frames);
        heard.insert(heard.end(), out.begin(), out.end());
        return out;
    }

    // The device fails under a running output.
    void breakDown() {
        if (_broken) _broken("device unplugged");
    }

    bool available = true;
    int opened = 0;
    std::vector<float> heard;

private:
    Render _render;
    Broken _broken;
};

// An output over a recording sink that the test keeps a handle on.
struct RecordedOutput {
    RecordingSink* sink = new RecordingSink();
    AudioOutput output{std::unique_ptr<AudioSink>(sink)};

    // Pulls 10 ms blocks and runs the main thread until done holds (at most 30 s of sound).
    bool playUntil(const std::function<bool()>& done) {
        for (int block = 0; block < 3000 && !done(); ++block) {
            sink->pull(441);
            tarvona::testing::drainEvents();
        }
        return done();
    }
    // Runs the main thread, pulling nothing, until work on other threads (a speech
    // being synthesised) makes done hold: a loaded machine may take seconds for it.
    static bool waitUntil(const std::function<bool()>& done) {
        return tarvona::testing::pumpEventsUntil(done, std::chrono::seconds(30));
    }
};

inline float loudest(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace tarvona::host::testing
